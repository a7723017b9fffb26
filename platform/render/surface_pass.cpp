// Meshes with their materials: the opaque ones batched by material and mesh, the blended ones
// far to near after them; and the surface program's set-up for one material.
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace og {

using namespace surface_variant;

namespace {

// Surfaces wider than this (the ground, the field round the site) draw after everything else.
constexpr float kHugeRadius = 60.f;

// Normals take the inverse transpose of the pose's 3×3 part, so they stay square to an unevenly
// scaled surface: a scale of (2, 1, 1) gives them the factors (0.5, 1, 1). The shadow flag goes
// with the instance, not with the material.
InstanceData surfaceInstance(const Mat4& model, bool receiveShadows) {
  return {model, glm::transpose(glm::inverse(glm::mat3(model))), receiveShadows ? 1.f : 0.f};
}

// Values that hold for a whole pass, whatever the material. Texture units 0, 1 and 2 must match
// the ones opaque() and useSurface() bind to.
void setPassUniforms(PassContext& pc, GlProgram& p) {
  const SceneLook& look = pc.world.look;
  const RenderResources& res = pc.res;
  p.set("uViewProj", pc.viewProj);
  p.set("uCameraPos", pc.camPos);
  p.set("uSunDir", pc.sunDir);
  p.set("uSunColor", pc.sunColor);
  p.set("uAmbientSky", look.ambientSky);
  p.set("uAmbientGround", look.ambientGround);
  p.set("uFogColor", look.fogColor);
  p.set("uFogDensity", look.fog ? look.fogDensity : 0.f);
  p.set("uLightCount", pc.lights.count);
  // All kMaxPixelLights entries go up whatever the count, so each array must hold that many.
  glUniform4fv(p.loc("uLightPos"), kMaxPixelLights, glm::value_ptr(pc.lights.pos[0]));
  glUniform4fv(p.loc("uLightColor"), kMaxPixelLights, glm::value_ptr(pc.lights.color[0]));
  glUniform4fv(p.loc("uLightSpot"), kMaxPixelLights, glm::value_ptr(pc.lights.spot[0]));
  p.set("uMainTex", 0);
  p.set("uShadowMap", 1);
  p.set("uReflectionTex", 2);
  p.set("uShadowMatrix", res.shadowMatrix);
  p.set("uShadowTexel", res.shadowSize > 0 ? 1.f / float(res.shadowSize) : 0.f);
}

}  // namespace

// Picks the material's program variant, makes it current and sets its uniforms; null when there is
// no program, which the draw callbacks pass on as false. Texture unit 0 must be active on entry,
// because the main texture is bound without selecting a unit.
GlProgram* useSurface(PassContext& pc, const Material& mat) {
  RenderResources& res = pc.res;
  std::shared_ptr<Texture> tex = mat.mainTexture();
  if (!tex && !mat.mainTexturePath.empty()) tex = MaterialLibrary::of(pc.engine).texture(mat.mainTexturePath, pc.engine.log);
  // The texture this camera draws into counts as none: sampling a texture while rendering to it is
  // undefined in GL.
  const bool textured = tex && tex->glId() && tex.get() != pc.target;
  // Untextured materials take a variant without the sampling: software rasterisers pay for
  // every filtered fetch, even of a white texel.
  int key = textured ? kTextured : 0;
  const bool emits = mat.isKeywordEnabled("_EMISSION") && mat.emissionColor != Vec3(0.f);
  if (emits) key |= kEmission;
  if (pc.world.look.fog && pc.world.look.fogDensity > 0.f) key |= kFog;
  if (pc.quality.simpleShading) key |= kSimple;
  // Unlit materials leave out the mirror, shadow and lamp bits. A textured lit one with fog, High
  // shadows, no lamps and no simple shading gets kTextured | kFog | kShadows | kPcf.
  if (mat.shader() == ShaderKind::Unlit) {
    key |= kUnlit;
  } else {
    if (mat.shader() == ShaderKind::Mirror) key |= kMirror;
    if (pc.shadows) key |= kShadows | (pc.quality.shadows == ShadowQuality::High ? kPcf : 0);
    if (pc.lights.count > 0) key |= kPointLights;
  }
  GlProgram* p = res.surfaceProgram(key, pc.engine.log);
  if (!p) return nullptr;
  p->use();
  // A program keeps its uniforms between uses, so the pass's values go in only at its first use
  // after opaque() raised passId; blended() draws under the same id.
  if (res.programPass[key] != res.passId) {
    res.programPass[key] = res.passId;
    setPassUniforms(pc, *p);
  }
  p->set("uColor", mat.color);
  if (emits) p->set("uEmission", mat.emissionColor);
  p->set("uSmoothness", mat.smoothness);
  p->set("uTiling", mat.tiling);
  glBindTexture(GL_TEXTURE_2D, textured ? tex->glId() : res.white);
  if (key & kMirror) {
    std::shared_ptr<Texture> refl = mat.getTexture("_ReflectionTex");
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, refl && refl->glId() && refl.get() != pc.target ? refl->glId() : res.white);
    // Back to unit 0, which the next call's main texture bind relies on.
    glActiveTexture(GL_TEXTURE0);
    p->set("uReflectivity", refl ? mat.reflectivity : 0.f);
    p->set("uReflectionUv", mat.reflectionUv);
  }
  return p;
}

namespace passes {

// Sets the state blended() also builds on, and fills pc.blended for it, so it has to run first.
bool opaque(PassContext& pc) {
  RenderResources& res = pc.res;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(pc.invertCulling ? GL_CCW : GL_CW);
  ++res.passId;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, pc.shadows ? res.shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  // The materials stay alive through the renderers that hold them, which nothing can drop
  // between here and the draws.
  res.items.clear();
  for (MeshRenderer* r : pc.visible) {
    if (r->destroyed() || !r->isActiveAndEnabled()) continue;
    const Mat4& model = r->node().localToWorld();
    const InstanceData instance = surfaceInstance(model, r->receiveShadows);
    for (const auto& mat : r->sharedMaterials()) {
      if (!mat || mat->shader() == ShaderKind::Sky) continue;
      // Alpha below 0.999 blends even without the transparent flag. The distance runs to the
      // node's origin, not to the centre of the mesh's bounds.
      if (mat->transparent || mat->color.a < 0.999f) {
        pc.blended.push_back({glm::length(Vec3(model[3]) - pc.camPos), {mat.get(), r->meshData(), instance}});
        continue;
      }
      res.items.add({mat.get(), r->meshData(), instance});
    }
  }
  res.items.batchFrontToBack(pc.camPos, pc.camForward, kHugeRadius);
  res.items.drawRuns([&](const DrawItem& d) { return useSurface(pc, *d.material) != nullptr; }, pc.stats, true);
  return true;
}

// Neighbours of one material and mesh still share a draw, as instances draw in order.
bool blended(PassContext& pc) {
  if (pc.blended.empty()) {
    glBindVertexArray(0);
    return true;
  }
  RenderResources& res = pc.res;
  // Blending depends on order: distances 5, 12, 5 draw as 12, 5, 5. The stable sort keeps equal
  // ones as gathered, such as several materials of one renderer.
  std::stable_sort(pc.blended.begin(), pc.blended.end(),
                   [](const BlendedItem& a, const BlendedItem& b) { return a.distance > b.distance; });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces write no depth, so a nearer one cannot cut out another drawn after it.
  glDepthMask(GL_FALSE);
  res.items.clear();
  for (const BlendedItem& b : pc.blended) res.items.add(b.item);
  res.items.drawRuns([&](const DrawItem& d) { return useSurface(pc, *d.material) != nullptr; }, pc.stats, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return true;
}

}  // namespace passes
}  // namespace og
