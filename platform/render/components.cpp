// Registration and material look-ups of the small render components.
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/light.h"
#include "platform/render/line_strip.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/skybox.h"

namespace og {

// Ties render components to their scene's RenderWorld, and resolves materials from names. Lights,
// mesh renderers and line strips add themselves in awake() and remove themselves in onDestroy(),
// so the world's raw pointers do not outlive them. Materials are looked up on first use and then
// kept. The sky starts as the one found here, and a RenderSettings component may replace it when
// it wakes.
RenderWorld::RenderWorld(Scene& scene) : scene_(scene) {
  look.skyMaterial = MaterialLibrary::of(scene.engine()).find("SkyClearDay");
}

void RenderWorld::render() {
  if (auto* r = scene_.engine().services.find<Renderer>()) r->renderScene(scene_);
}

void Light::awake() { scene().system<RenderWorld>().add(this); }
void Light::onDestroy() {
  if (auto* w = scene().findSystem<RenderWorld>()) w->remove(this);
}

std::optional<LightType> EnumNames<LightType>::parse(std::string_view n) {
  if (n == "Directional") return LightType::Directional;
  if (n == "Point") return LightType::Point;
  if (n == "Spot") return LightType::Spot;
  return std::nullopt;
}
// Point doubles as the fallback for a value outside the enum.
std::string EnumNames<LightType>::name(LightType v) {
  return v == LightType::Directional ? "Directional" : v == LightType::Spot ? "Spot" : "Point";
}

void MeshRenderer::awake() { scene().system<RenderWorld>().add(this); }
void MeshRenderer::onDestroy() {
  if (auto* w = scene().findSystem<RenderWorld>()) w->remove(this);
}

// Runs its body once. Materials already in shared_ win over the names, and with neither, the
// library's default fills one slot. instanced_ runs parallel to shared_ and marks the slots that
// hold this renderer's private copy.
void MeshRenderer::resolve() {
  if (resolved_) return;
  resolved_ = true;
  if (shared_.empty()) {
    for (const auto& n : materialNames) shared_.push_back(findMaterial(engine(), n));
    if (shared_.empty()) shared_.push_back(MaterialLibrary::of(engine()).defaultMaterial());
  }
  instanced_.assign(shared_.size(), false);
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::sharedMaterials() {
  resolve();
  return shared_;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() {
  resolve();
  return shared_.empty() ? nullptr : shared_[0];
}

// Marking the list resolved keeps a later resolve() from filling it from materialNames. The flags
// are cleared because the new materials may be shared, so the next material() call copies again.
void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  shared_ = std::move(m);
  instanced_.assign(shared_.size(), false);
  resolved_ = true;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
  // Resolving first fills the slots from the names, so that only slot 0 is replaced.
  resolve();
  if (shared_.empty()) shared_.push_back(nullptr);
  shared_[0] = std::move(m);
  instanced_[0] = false;
}

// The first call swaps slot 0 for a copy, so edits do not reach other users of the shared
// material. Later calls return that same copy: "Glass" becomes "Glass (Instance)" once, not on
// each call.
Material& MeshRenderer::material() {
  resolve();
  if (!instanced_[0]) {
    shared_[0] = std::make_shared<Material>(*shared_[0]);
    shared_[0]->setName(shared_[0]->name() + " (Instance)");
    instanced_[0] = true;
  }
  return *shared_[0];
}

// Does for every filled slot what material() does for the first; null slots stay null. The
// returned vector is a copy, so changing its entries does not reassign slots, though the materials
// it points to are the renderer's own.
std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
  resolve();
  for (size_t i = 0; i < shared_.size(); ++i)
    if (!instanced_[i] && shared_[i]) {
      shared_[i] = std::make_shared<Material>(*shared_[i]);
      shared_[i]->setName(shared_[i]->name() + " (Instance)");
      instanced_[i] = true;
    }
  return shared_;
}

void LineStrip::awake() { scene().system<RenderWorld>().add(this); }
void LineStrip::onDestroy() {
  if (auto* w = scene().findSystem<RenderWorld>()) w->remove(this);
}

// Existing points are kept: going from 3 to 5 adds two at the origin. A negative count empties the
// strip.
void LineStrip::setPositionCount(int n) { positions.resize(size_t(n < 0 ? 0 : n), Vec3(0.f)); }

// An index out of range is ignored, and reading one gives the origin; neither grows the strip.
void LineStrip::setPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) positions[size_t(i)] = p;
}

Vec3 LineStrip::getPosition(int i) const { return i >= 0 && i < positionCount() ? positions[size_t(i)] : Vec3(0.f); }

std::shared_ptr<Material> LineStrip::material() {
  // Only a non-null result is kept, so a look-up that gave null is tried again on the next call.
  if (!material_) material_ = findMaterial(engine(), materialName.empty() ? "Line" : materialName);
  return material_;
}

std::shared_ptr<Material> Skybox::material() {
  // The name is tried at most once: resolved_ is set even when nothing was found, so a name filled
  // in after the first call has no effect.
  if (!resolved_ && !material_ && !materialName.empty()) material_ = findMaterial(engine(), materialName);
  resolved_ = true;
  return material_;
}

void RenderSettings::awake() {
  RenderWorld& w = scene().system<RenderWorld>();
  // An empty name leaves the world's current sky alone, while the ambient and fog values below
  // always overwrite. They are copied once, so later edits to this component do not reach the
  // world from here.
  if (!skyMaterial.empty()) w.look.skyMaterial = findMaterial(engine(), skyMaterial);
  w.look.ambientSky = Vec3(ambientSky);
  w.look.ambientGround = Vec3(ambientGround);
  w.look.fog = fog;
  w.look.fogColor = fogColor;
  w.look.fogDensity = fogDensity;
}

}  // namespace og
