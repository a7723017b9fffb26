/*
 * Turns a scene into a picture on the window. renderScene sorts the enabled cameras, clears an
 * offscreen picture, sends each camera through renderCamera, then copies the picture to the
 * default framebuffer. renderCamera builds a fresh pass context and runs the pass list over it,
 * while the GPU resources and the statistics are shared by all cameras. Reading pixels back works
 * on the default framebuffer, so it has to come after that copy.
 */
#include "platform/render/renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_context.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"

namespace og {

// Renderer copies this list into its own, so passes added through passes() don't change it.
const std::vector<RenderPass>& cameraPasses() {
  static const std::vector<RenderPass> kPasses = {
      {"target", passes::target},   {"lights", passes::lights}, {"shadow", passes::shadow},
      {"culling", passes::culling}, {"clear", passes::clear},   {"opaque", passes::opaque},
      {"sky", passes::sky},         {"lines", passes::lines},   {"blended", passes::blended},
      {"effects", passes::effects},
  };
  return kPasses;
}

Renderer::Renderer(Engine& engine, GraphicsContext* context)
    : engine_(engine), context_(context), res_(std::make_unique<RenderResources>()) {}

// Defined here because the header only forward-declares RenderResources, and its unique_ptr needs
// the full type to delete it.
Renderer::~Renderer() = default;

// Building is tried once and its result kept. A call without a context does not count as a try, so
// a later one can still build.
bool Renderer::ready() {
  if (!GraphicsContext::available()) return false;
  if (!res_->tried) {
    res_->tried = true;
    res_->ok = res_->build(engine_.log);
  }
  return res_->ok;
}

void Renderer::setOutputSize(int width, int height) {
  outputWidth_ = std::max(1, width);
  outputHeight_ = std::max(1, height);
}

int Renderer::outputWidth() const { return context_ ? context_->drawableWidth() : outputWidth_; }
int Renderer::outputHeight() const { return context_ ? context_->drawableHeight() : outputHeight_; }

// Clockwise faces are the front normally; a mirroring view reverses the winding, so
// counter-clockwise takes over. The flag is kept even without a context, and renderCamera passes
// it on.
void Renderer::setInvertCulling(bool on) {
  invertCulling_ = on;
  if (GraphicsContext::available()) glFrontFace(on ? GL_CCW : GL_CW);
}

void Renderer::renderScene(Scene& scene) {
  if (!ready()) return;
  stats_ = {};
  const int w = outputWidth(), h = outputHeight();
  RenderWorld* world = scene.findSystem<RenderWorld>();
  // A copy of the list, so cameras that register or leave during drawing don't disturb the loop.
  std::vector<Camera*> cams;
  if (world)
    for (Camera* c : world->cameras())
      if (c->isActiveAndEnabled()) cams.push_back(c);
  // Higher depth draws later, over the others; equal depths keep the order in which they
  // registered.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  const QualitySettings& quality = QualitySettings::of(engine_);
  const QualityLevel& q = quality.current();
  // A 1920 by 1080 window at scale 0.75 gets a 1440 by 810 picture. Rounding could reach zero,
  // hence the floor of one pixel.
  const float scale = q.resolutionScale * quality.renderScale();
  const int pw = std::max(1, int(std::lround(w * scale)));
  const int ph = std::max(1, int(std::lround(h * scale)));
  auto& pic = res_->picture;
  if (!pic || pic->width() != pw || pic->height() != ph || pic->samples() != q.msaaSamples)
    pic = RenderTexture::create(pw, ph, q.msaaSamples, 24);
  glBindFramebuffer(GL_FRAMEBUFFER, pic->framebuffer());
  glViewport(0, 0, pw, ph);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Tested again here because drawing an earlier camera may have switched this one off.
  for (Camera* c : cams)
    if (!c->destroyed() && c->isActiveAndEnabled()) renderCamera(*c);

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // At the window's size the samples resolve straight onto it. A driver whose window differs in
  // format refuses that copy; it then goes through the picture's texture, as scaled ones do.
  bool shown = false;
  // GL resolves multisampled pixels only between rectangles of equal size, so a scaled picture
  // can't go this way.
  if (pw == w && ph == h && directResolve_) {
    // Old errors are emptied first, so the check after the copy reports on the copy alone. Its
    // answer holds for the renderer's life.
    if (!directResolveChecked_)
      while (glGetError() != GL_NO_ERROR) {
      }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pic->framebuffer());
    glBlitFramebuffer(0, 0, pw, ph, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (!directResolveChecked_) {
      directResolveChecked_ = true;
      directResolve_ = glGetError() == GL_NO_ERROR;
    }
    shown = directResolve_;
  }
  if (!shown) {
    pic->resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pic->resolveFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, pw, ph, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
}

void Renderer::renderCamera(Camera& cam) {
  if (!ready()) return;
  Scene& scene = cam.scene();
  QualitySettings& quality = QualitySettings::of(engine_);
  PassContext pc(engine_, *res_, stats_, cam, scene, scene.system<RenderWorld>(), quality.current(),
                 quality.pixelLightCount(), invertCulling_, outputWidth(), outputHeight());
  // Kept so that a camera drawn in the middle of another one hands back the outer camera when it
  // ends.
  Camera* previous = current_;
  current_ = &cam;
  bool drawn = true;
  for (const RenderPass& pass : passes_)
    if (!pass.run(pc)) {
      drawn = false;
      break;
    }
  current_ = previous;
  if (!drawn) return;
  ++stats_.cameras;
  // Later drawing goes to the picture again; before the first renderScene there is none, and the
  // window is bound.
  glBindFramebuffer(GL_FRAMEBUFFER, res_->picture ? res_->picture->framebuffer() : 0);
}

std::vector<uint8_t> Renderer::readPixels(int& width, int& height) {
  width = outputWidth();
  height = outputHeight();
  std::vector<uint8_t> px;
  if (!GraphicsContext::available()) {
    width = height = 0;
    return px;
  }
  px.resize(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // The window's alpha holds whatever drawing left there, which would make the saved image partly
  // transparent.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}

bool Renderer::screenshot(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  std::vector<uint8_t> px = readPixels(w, h);
  if (px.empty()) {
    if (error) *error = "no picture to save: there is no GL context";
    return false;
  }
  // PNG rows run top-down.
  std::vector<uint8_t> flipped(px.size());
  const size_t row = size_t(w) * 4;
  // GL rows start at the bottom: with 720 rows, output row 0 is taken from row 719.
  for (int y = 0; y < h; ++y) std::memcpy(&flipped[size_t(y) * row], &px[size_t(h - 1 - y) * row], row);
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), int(row))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace og
