/*
 * Opens an SDL window with an OpenGL 3.3 core context and owns both until destruction. Creation
 * goes from video subsystem to window to context, and each failure undoes the earlier steps in
 * reverse before returning an error. The remaining methods pass size, fullscreen and vsync
 * requests to SDL for that window. Other GL owners use available() to learn whether they may still
 * call GL.
 */
#include "platform/render/graphics_context.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace og {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The software GL driver keeps a few allocations for the life of the process and is unloaded
// when the display closes, before the leak check runs: its allocations would then have no module
// name for tools/lsan.supp to match. Pinning every loaded driver module keeps it named.
void pinGlDriverModules() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // The main program is usually listed with an empty name, which matches none of the parts.
        std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        for (std::string_view part : {"_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa", "libglapi", "libLLVM"})
          if (name.find(part) != std::string_view::npos) {
            // NOLOAD touches only a module that is already loaded, and NODELETE keeps it mapped
            // after its last close.
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        // Zero tells the iteration to go on to the next module.
        return 0;
      },
      nullptr);
}
#else
void pinGlDriverModules() {}
#endif

}  // namespace

Result<std::unique_ptr<GraphicsContext>> GraphicsContext::create(const std::string& title, int width, int height, bool visible,
                                                                  int depthBits) {
  std::string error;
  bool ownsVideo = false;
  // Remembers whether video was started here, so that a subsystem the caller had already running
  // is left alone on failure and in the destructor.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("video init failed: ") + SDL_GetError();
      return Error{error};
    }
    ownsVideo = true;
  }
  // SDL reads these attributes while creating the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    error = std::string("window creation failed: ") + SDL_GetError();
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Error{error};
  }
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (!gl) {
    error = std::string("OpenGL 3.3 core context failed: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Error{error};
  }
  // Epoxy reports ten times the major version plus the minor, so 3.3 is 33. It needs a current
  // context, which SDL_GL_CreateContext has just provided.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version());
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Error{error};
  }
  pinGlDriverModules();
  // The constructor is private, so std::make_unique could not reach it.
  auto ctx = std::unique_ptr<GraphicsContext>(new GraphicsContext());
  ctx->window_ = window;
  ctx->gl_ = gl;
  ctx->ownsVideo_ = ownsVideo;
  // The result is ignored: a driver that refuses vsync still gives a usable context.
  ctx->setVsync(true);
  return ctx;
}

GraphicsContext::~GraphicsContext() {
  pinGlDriverModules();  // again: a driver may load parts of itself on first draw
  // Runs in reverse order of creation: the context goes before its window, and the window before
  // the video subsystem.
  if (gl_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsContext::swap() { SDL_GL_SwapWindow(window_); }

int GraphicsContext::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}
int GraphicsContext::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}
int GraphicsContext::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}
int GraphicsContext::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GraphicsContext::setSize(int width, int height) {
  if (width >= 1 && height >= 1) SDL_SetWindowSize(window_, width, height);
}

void GraphicsContext::displaySize(int& width, int& height) const {
  SDL_DisplayMode mode;
  // A negative index means that SDL could not find the display, and the size then becomes 0 x 0.
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    width = height = 0;
  }
}

void GraphicsContext::setFullscreen(bool on) {
  // The desktop mode covers the screen without changing its resolution. The flag follows only a
  // successful switch, so toggling stays in step with the window.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool GraphicsContext::setVsync(bool on) {
  // Adaptive vsync first; plain vsync where the driver lacks it.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return true;
  // Reached when vsync is turned off, or when adaptive vsync was refused and interval 1 is tried
  // instead.
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

std::string GraphicsContext::description() const {
  auto str = [](GLenum e) {
    // glGetString gives null on an error, and a std::string must not be built from that.
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_RENDERER) + ", OpenGL " + str(GL_VERSION);
}

// Destructors of GL objects ask this first, because deleting a name without a current context is
// not valid.
bool GraphicsContext::available() { return SDL_GL_GetCurrentContext() != nullptr; }

}  // namespace og
