#pragma once
// The game window and its OpenGL 3.3 core context (SDL2). Works the same under SDL's offscreen
// video driver, which gives a real GL context (Mesa llvmpipe) without a display.

#include <memory>
#include <string>

#include "platform/core/result.h"

struct SDL_Window;

namespace og {

class GraphicsContext {
 public:
  /// Opens a resizable window with vsync and makes its GL context current. `visible` false keeps
  /// the window hidden (tests, offscreen runs). The window's own framebuffer has no depth unless
  /// asked for: the renderer draws into its picture and only copies and overlays onto the window.
  static Result<std::unique_ptr<GraphicsContext>> create(const std::string& title, int width, int height, bool visible,
                                                         int depthBits = 0);
  ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  /// Shows the frame drawn into the default framebuffer.
  void swap();
  /// Window size in screen coordinates.
  int width() const;
  int height() const;
  /// Size of the default framebuffer in pixels (differs from width/height on high-DPI screens).
  int drawableWidth() const;
  int drawableHeight() const;
  /// Resizes the window (screen coordinates); ignored for sizes below 1.
  void setSize(int width, int height);
  /// The desktop size of the display the window is on; 0 x 0 when SDL cannot tell.
  void displaySize(int& width, int& height) const;
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  /// Vsync on (1), off (0); returns false when the driver refuses.
  bool setVsync(bool on);
  /// GL_RENDERER and GL_VERSION, for the log.
  std::string description() const;
  SDL_Window* window() const { return window_; }

  /// True when a GL context is current on this thread; everything that draws checks this first.
  static bool available();

 private:
  GraphicsContext() = default;
  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;
  bool fullscreen_ = false;
  bool ownsVideo_ = false;
};

}  // namespace og
