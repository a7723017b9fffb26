// The sun's shadow map: at most once per frame and scene, fitted around the first camera that
// asks, depth only, every caster inside the sun's box round the view and of one mesh in one
// draw; and drawn again only when the sun's view moved a step or one of those casters moved
// enough to show, appeared or went away.
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"
#include "platform/render/renderer.h"

namespace og::passes {

namespace {

void makeShadowMap(RenderResources& res, int size) {
  if (!res.shadowTex) glGenTextures(1, &res.shadowTex);
  if (!res.shadowFbo) glGenFramebuffers(1, &res.shadowFbo);
  res.shadowSize = size;
  glBindTexture(GL_TEXTURE_2D, res.shadowTex);
  // 16 bits resolve a few millimetres over the sun's box, far finer than the shaders' bias of a
  // texel; the software rasteriser stores 24 bits in 32, twice the memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering with a compare mode: one fetch gives four filtered depth tests.
  setClampedFiltering(GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, res.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, res.shadowTex, 0);
  glDrawBuffers(0, nullptr);
}

// The sun's view-projection around the camera. Its centre moves in steps of whole shadow texels,
// so the map does not shimmer as the camera moves, and of several of them, so a camera that only
// sways (a chase camera behind a truck at rest) does not have the map drawn again every frame.
Mat4 fitSunView(const PassContext& pc, int size) {
  const float radius = pc.quality.shadowDistance * 0.5f;
  Vec3 centre = pc.camPos + pc.camForward * radius * 0.8f;
  const Quat lrot = pc.sun->node().rotation();
  const Mat4 lrotInv = glm::mat4_cast(glm::inverse(lrot));
  const float texel = 2.f * radius / float(size);
  const float step = texel * float(std::max(1, size / 64));
  Vec3 lc = Vec3(lrotInv * Vec4(centre, 1.f));
  lc = glm::floor(lc / step) * step;
  centre = lrot * lc;
  const Vec3 eye = centre - pc.sunDir * radius * 3.f;
  const Mat4 lview = glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * lrotInv * glm::translate(Mat4(1.f), -eye);
  const Mat4 lproj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 6.f);
  return lproj * lview;
}

void drawCasters(PassContext& pc, const Mat4& lvp, const std::vector<RenderResources::ShadowCaster>& casters) {
  RenderResources& res = pc.res;
  glBindFramebuffer(GL_FRAMEBUFFER, res.shadowFbo);
  glViewport(0, 0, res.shadowSize, res.shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  res.depth.use();
  res.depth.set("uViewProj", lvp);
  // A closed mesh's faces turned from the sun lie behind its faces towards it, so the map is the
  // same without them; the software rasteriser keeps every triangle it bins until the map is
  // drawn, and these are half of them. Open meshes, and mirrored poses that turn the winding
  // round, cast from both sides.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (const bool culled : {false, true}) {
    res.items.clear();
    // Depth needs no material or normals: every caster of a mesh is one draw.
    for (const auto& c : casters)
      if ((c.mesh->closed() && glm::determinant(glm::mat3(c.pose)) > 0.f) == culled)
        res.items.add({nullptr, const_cast<Mesh*>(c.mesh), InstanceData{c.pose}});
    if (res.items.empty()) continue;
    if (culled) glEnable(GL_CULL_FACE);
    res.items.batchInOrder();
    res.items.drawRuns([](const DrawItem&) { return true; }, pc.stats);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The casters the map can hold, with their meshes and poses.
void gatherCasters(const PassContext& pc, const Frustum& lf, std::vector<RenderResources::ShadowCaster>& out) {
  out.clear();
  for (MeshRenderer* r : pc.world.renderers()) {
    if (!r->castShadows || !r->isActiveAndEnabled()) continue;
    Mesh* m = r->meshData() ? r->meshData() : pc.res.mesh(r->mesh);
    r->setMeshData(m);
    const Mat4& model = r->node().localToWorld();
    const float radius = m->boundsRadius() * maxScale(model);
    if (!lf.sees(Vec3(model * Vec4(m->boundsCentre(), 1.f)), radius)) continue;
    out.push_back({r, m, model, radius});
  }
}

// Whether the casters moved since the map was drawn: one coming or going, or one moving more than
// a quarter texel at its edge. Bodies settling by a tenth of a millimetre a frame leave the map
// as it is until they have moved enough to show.
bool castersMoved(const std::vector<RenderResources::ShadowCaster>& drawn,
                  const std::vector<RenderResources::ShadowCaster>& now, float texel) {
  if (drawn.size() != now.size()) return true;
  const float quantum = texel * 0.25f;
  for (size_t i = 0; i < now.size(); ++i) {
    const auto& a = drawn[i];
    const auto& b = now[i];
    if (a.renderer != b.renderer || a.mesh != b.mesh) return true;
    const float reach = std::max(b.radius, quantum);
    if (glm::length(Vec3(a.pose[3]) - Vec3(b.pose[3])) > quantum) return true;
    for (int c = 0; c < 3; ++c)
      if (glm::length(Vec3(a.pose[c]) - Vec3(b.pose[c])) * reach > quantum) return true;
  }
  return false;
}

}  // namespace

bool shadow(PassContext& pc) {
  RenderResources& res = pc.res;
  // Lean views (reflections) neither fit the map nor sample it.
  const bool wanted = pc.quality.shadows != ShadowQuality::Off && pc.sun && pc.sun->shadows && !pc.cam.lean;
  const int64_t frame = pc.engine.time.frameCount;
  if (wanted && (res.shadowFrame != frame || res.shadowScene != &pc.scene)) {
    res.shadowFrame = frame;
    if (res.shadowScene != &pc.scene || res.shadowSize != pc.quality.shadowMapSize) res.shadowValid = false;
    res.shadowScene = &pc.scene;
    if (res.shadowSize != pc.quality.shadowMapSize) makeShadowMap(res, pc.quality.shadowMapSize);
    const Mat4 lvp = fitSunView(pc, res.shadowSize);
    std::vector<RenderResources::ShadowCaster>& now = res.shadowScratch;
    gatherCasters(pc, Frustum(lvp), now);
    const float texel = pc.quality.shadowDistance / float(res.shadowSize);
    if (!res.shadowValid || lvp != res.shadowView || castersMoved(res.shadowCasters, now, texel)) {
      const Mat4 bias = glm::translate(Mat4(1.f), Vec3(0.5f)) * glm::scale(Mat4(1.f), Vec3(0.5f));
      res.shadowMatrix = bias * lvp;
      res.shadowView = lvp;
      res.shadowCasters.swap(now);
      drawCasters(pc, lvp, res.shadowCasters);
      res.shadowValid = true;
    }
  }
  pc.shadows = wanted && res.shadowValid;
  return true;
}

}  // namespace og::passes
