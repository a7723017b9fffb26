#pragma once
// The GL renderer, one for the app (engine.services). Each frame it draws the scene's enabled
// cameras in depth order, each as the list of passes in render_pass.h (target, lights, shadow,
// culling, clear, opaque, sky, lines, blended, effects); screen cameras draw into an offscreen
// picture at the quality level's resolution and anti-aliasing, which is then scaled onto the
// window.
//
// Per frame the app runs: scene.runFrame(dt) (whose render point calls renderScene), then
// overlay.flush(w, h), then screenshot(path) when asked, then the context's swap().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_pass.h"

namespace og {

class Camera;
class Engine;
class GraphicsContext;
class Scene;
class RenderWorld;
struct RenderResources;

/// What the last frame cost.
struct RenderStats {
  int drawCalls = 0;
  int cameras = 0;
  int triangles = 0;
};

class Renderer {
 public:
  /// `context` gives the window size; null renders at the size given to setOutputSize.
  Renderer(Engine& engine, GraphicsContext* context);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// True when a GL context is current and the shaders built.
  bool ready();
  /// Size of the picture on the default framebuffer when there is no context to ask.
  void setOutputSize(int width, int height);
  int outputWidth() const;
  int outputHeight() const;

  /// Draws every enabled camera of the scene, by depth, and puts the picture on the default
  /// framebuffer. Without cameras the window is cleared to black.
  void renderScene(Scene& scene);
  /// Draws one camera now into its target (screen cameras into the picture of this frame).
  void renderCamera(Camera& camera);
  /// The camera drawing right now; null between cameras.
  Camera* currentCamera() const { return current_; }

  /// Flips which faces are culled, for cameras whose view matrix mirrors the world.
  void setInvertCulling(bool on);
  bool invertCulling() const { return invertCulling_; }

  /// Writes the default framebuffer (as drawn so far this frame) to a PNG file.
  bool screenshot(const std::string& path, std::string* error);
  /// RGBA rows bottom-up of the default framebuffer.
  std::vector<uint8_t> readPixels(int& width, int& height);

  const RenderStats& stats() const { return stats_; }

  /// The passes every camera runs, in order; a pass added here runs for every camera.
  std::vector<RenderPass>& passes() { return passes_; }

 private:
  Engine& engine_;
  GraphicsContext* context_;
  std::unique_ptr<RenderResources> res_;
  std::vector<RenderPass> passes_ = cameraPasses();
  Camera* current_ = nullptr;
  bool invertCulling_ = false;
  bool directResolve_ = true, directResolveChecked_ = false;  // the picture's samples straight to the window
  RenderStats stats_;
  int outputWidth_ = 1280;
  int outputHeight_ = 720;
};

}  // namespace og
