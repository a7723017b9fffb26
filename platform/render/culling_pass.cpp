// What a camera sees: mesh renderers on its layers inside its frustum and line strips on its
// layers; then the render hooks of those objects, once per object (mirrors draw theirs there).
#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_strip.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_world.h"

namespace og::passes {

namespace {

bool onLayers(const Camera& cam, const SceneObject& o) { return cam.cullingMask & (1 << (o.layer() & 31)); }

void runRenderHooks(PassContext& pc) {
  std::vector<SceneObject*> hooked;
  std::vector<Component*> comps;
  auto hook = [&](SceneObject& o) {
    if (std::find(hooked.begin(), hooked.end(), &o) != hooked.end()) return;
    hooked.push_back(&o);
    comps.clear();
    for (const auto& c : o.components()) comps.push_back(c.get());
    for (Component* c : comps)
      if (!c->destroyed() && c->isActiveAndEnabled()) c->onWillRenderObject(pc.cam);
  };
  for (MeshRenderer* r : pc.visible) hook(r->object());
  for (LineStrip* l : pc.lines) hook(l->object());
}

// Whether a bounding sphere comes out narrower than `minPixels` on the camera's target; an
// object round the camera is never too small.
bool tooSmall(const PassContext& pc, Vec3 centre, float radius, float pixelsPerUnit, float minPixels) {
  float depth = 1.f;
  if (!pc.cam.orthographic) {
    depth = glm::dot(centre - pc.camPos, pc.camForward);
    if (depth <= radius) return false;
  }
  return 2.f * radius * pixelsPerUnit / depth < minPixels;
}

}  // namespace

bool culling(PassContext& pc) {
  const float minPixels = pc.cam.minPixelSize;
  const float pixelsPerUnit = 0.5f * float(pc.viewport[3]) * std::abs(pc.proj[1][1]);
  for (MeshRenderer* r : pc.world.renderers()) {
    if (!r->isActiveAndEnabled() || !onLayers(pc.cam, r->object())) continue;
    Mesh* m = r->meshData() ? r->meshData() : pc.res.mesh(r->mesh);
    r->setMeshData(m);
    const Mat4& model = r->node().localToWorld();
    const Vec3 centre = Vec3(model * Vec4(m->boundsCentre(), 1.f));
    const float radius = m->boundsRadius() * maxScale(model);
    if (!pc.frustum.sees(centre, radius)) continue;
    if (minPixels > 0.f && tooSmall(pc, centre, radius, pixelsPerUnit, minPixels)) continue;
    pc.visible.push_back(r);
  }
  for (LineStrip* l : pc.world.lines())
    if (l->isActiveAndEnabled() && onLayers(pc.cam, l->object()) && l->positionCount() >= 2) pc.lines.push_back(l);
  runRenderHooks(pc);
  return true;
}

}  // namespace og::passes
