#pragma once
// The render lists of one scene: cameras, mesh renderers, lights and line strips register here
// when they wake and leave when destroyed. Each frame's render point hands the scene to the
// engine's Renderer when there is one (headless runs have none and draw nothing).

#include <vector>

#include "platform/core/scene.h"
#include "platform/render/render_settings.h"

namespace og {

class Camera;
class Light;
class LineStrip;
class MeshRenderer;

class RenderWorld : public SceneSystem {
 public:
  explicit RenderWorld(Scene& scene);
  Scene& scene() const { return scene_; }
  int order() const override { return 100; }
  void render() override;

  /// Sky, ambient light and fog of the scene.
  SceneLook look;
  /// Makes `m` the scene's sky.
  void setSkyMaterial(std::shared_ptr<Material> m) { look.skyMaterial = std::move(m); }

  void add(Camera* c) { cameras_.push_back(c); }
  void add(MeshRenderer* r) { renderers_.push_back(r); }
  void add(Light* l) { lights_.push_back(l); }
  void add(LineStrip* l) { lines_.push_back(l); }
  void remove(Camera* c) { std::erase(cameras_, c); }
  void remove(MeshRenderer* r) { std::erase(renderers_, r); }
  void remove(Light* l) { std::erase(lights_, l); }
  void remove(LineStrip* l) { std::erase(lines_, l); }

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<LineStrip*>& lines() const { return lines_; }

 private:
  Scene& scene_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<LineStrip*> lines_;
};

}  // namespace og
