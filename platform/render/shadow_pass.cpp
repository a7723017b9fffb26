// The sun's shadow map: at most once per frame and scene, fitted around the first camera that
// asks, depth only, every caster of one mesh in one draw; and drawn again only when the sun's
// view or a caster moved, appeared or went away.
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <functional>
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
#include "platform/render/renderer.h"

namespace og::passes {

namespace {

void makeShadowMap(RenderResources& res, int size) {
  if (!res.shadowTex) glGenTextures(1, &res.shadowTex);
  if (!res.shadowFbo) glGenFramebuffers(1, &res.shadowFbo);
  res.shadowSize = size;
  glBindTexture(GL_TEXTURE_2D, res.shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering with a compare mode: one fetch gives four filtered depth tests.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, res.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, res.shadowTex, 0);
  glDrawBuffers(0, nullptr);
}

// The sun's view-projection around the camera, its centre snapped to whole shadow texels so the
// map does not shimmer as the camera moves.
Mat4 fitSunView(const PassContext& pc, int size) {
  const float radius = pc.quality.shadowDistance * 0.5f;
  Vec3 centre = pc.camPos + pc.camForward * radius * 0.8f;
  const Quat lrot = pc.sun->node().rotation();
  const Mat4 lrotInv = glm::mat4_cast(glm::inverse(lrot));
  const float texel = 2.f * radius / float(size);
  Vec3 lc = Vec3(lrotInv * Vec4(centre, 1.f));
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  centre = lrot * lc;
  const Vec3 eye = centre - pc.sunDir * radius * 3.f;
  const Mat4 lview = glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * lrotInv * glm::translate(Mat4(1.f), -eye);
  const Mat4 lproj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 6.f);
  return lproj * lview;
}

void drawCasters(PassContext& pc, const Mat4& lvp) {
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
  const Frustum lf(lvp);
  res.items.clear();
  for (MeshRenderer* r : pc.world.renderers()) {
    if (!r->castShadows || !r->isActiveAndEnabled()) continue;
    Mesh* m = r->meshData() ? r->meshData() : res.mesh(r->mesh);
    r->setMeshData(m);
    const Mat4& model = r->node().localToWorld();
    if (!lf.sees(Vec3(model * Vec4(m->boundsCentre(), 1.f)), m->boundsRadius() * maxScale(model))) continue;
    // Depth needs no material or normals: every caster of a mesh is one draw.
    res.items.add({nullptr, m, InstanceData{model}});
  }
  res.items.batchInOrder();
  res.items.drawRuns([](const DrawItem&) { return true; }, pc.stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// What the map depends on besides the sun's view: every caster's mesh and pose.
uint64_t castersKey(const PassContext& pc) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (MeshRenderer* r : pc.world.renderers()) {
    if (!r->castShadows || !r->isActiveAndEnabled()) continue;
    mix(reinterpret_cast<uintptr_t>(r->meshData()));
    mix(std::hash<std::string>()(r->mesh));
    const Mat4& m = r->node().localToWorld();
    uint32_t bits[16];
    std::memcpy(bits, &m[0][0], sizeof bits);
    for (uint32_t b : bits) mix(b);
  }
  return h;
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
    const uint64_t casters = castersKey(pc);
    if (!res.shadowValid || lvp != res.shadowView || casters != res.shadowCasters) {
      const Mat4 bias = glm::translate(Mat4(1.f), Vec3(0.5f)) * glm::scale(Mat4(1.f), Vec3(0.5f));
      res.shadowMatrix = bias * lvp;
      res.shadowView = lvp;
      res.shadowCasters = casters;
      drawCasters(pc, lvp);
      res.shadowValid = true;
    }
  }
  pc.shadows = wanted && res.shadowValid;
  return true;
}

}  // namespace og::passes
