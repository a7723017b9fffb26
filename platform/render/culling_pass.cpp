// What a camera sees: mesh renderers on its layers inside its frustum and line strips on its
// layers; then the render hooks of those objects, once per object (mirrors draw theirs there).
#include <algorithm>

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

}  // namespace

bool culling(PassContext& pc) {
  for (MeshRenderer* r : pc.world.renderers()) {
    if (!r->isActiveAndEnabled() || !onLayers(pc.cam, r->object())) continue;
    Mesh* m = r->meshData() ? r->meshData() : pc.res.mesh(r->mesh);
    r->setMeshData(m);
    const Mat4& model = r->node().localToWorld();
    if (!pc.frustum.sees(Vec3(model * Vec4(m->boundsCentre(), 1.f)), m->boundsRadius() * maxScale(model))) continue;
    pc.visible.push_back(r);
  }
  for (LineStrip* l : pc.world.lines())
    if (l->isActiveAndEnabled() && onLayers(pc.cam, l->object()) && l->positionCount() >= 2) pc.lines.push_back(l);
  runRenderHooks(pc);
  return true;
}

}  // namespace og::passes
