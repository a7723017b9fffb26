// The sky goes in after the opaque surfaces, on the far plane behind a depth test, where nothing
// covers it. Its gradient, glow and clouds cost a lot a pixel but do not change from frame to
// frame, so they are baked into a texture when what they are made of changes, and the pass
// only looks them up and adds the sun's disc, which must stay sharp.
#include <epoxy/gl.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace og::passes {

namespace {

// Clouds come out as fine as the direct per-pixel noise at 1280 × 720 from about 900 texels up.
constexpr int kSkySize = 1024;
// Sun moves smaller than this leave the glow as it is to the eye.
constexpr float kSunTolerance = 1e-5f;

struct SkyLook {
  Vec3 top, horizon, ground, sunColor;
  float sunSize, clouds, exposure;
};

SkyLook skyLook(const Material& m) {
  return {Vec3(m.getColor("_SkyTop", Vec4(0.25f, 0.45f, 0.85f, 1))),
          Vec3(m.getColor("_SkyHorizon", Vec4(0.7f, 0.8f, 0.92f, 1))),
          Vec3(m.getColor("_Ground", Vec4(0.35f, 0.33f, 0.3f, 1))),
          Vec3(m.getColor("_SunColor", Vec4(1.f, 0.95f, 0.85f, 1))),
          m.getFloat("_SunSize", 0.03f),
          m.getFloat("_Clouds", 0.3f),
          m.getFloat("_Exposure", 1.f)};
}

float fogAmount(const PassContext& pc) { return pc.world.look.fog ? 0.6f : 0.f; }

// Everything the baked texture shows, in one list to compare with the last bake's.
std::vector<float> bakeInputs(const PassContext& pc, const SkyLook& s) {
  const Vec4 fog = pc.world.look.fogColor;
  const int octaves = pc.quality.fineClouds ? 4 : 2;
  return {s.top.x,     s.top.y,      s.top.z,      s.horizon.x,   s.horizon.y,   s.horizon.z,  s.ground.x,
          s.ground.y,  s.ground.z,   s.sunColor.x, s.sunColor.y,  s.sunColor.z,  s.clouds,     s.exposure,
          pc.sunDir.x, pc.sunDir.y,  pc.sunDir.z,  fog.x,         fog.y,         fog.z,        fogAmount(pc),
          float(octaves)};
}

bool sameInputs(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > kSunTolerance) return false;
  return true;
}

bool makeSkyTarget(RenderResources& res, Log& log) {
  glGenTextures(1, &res.skyTex);
  glBindTexture(GL_TEXTURE_2D, res.skyTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSkySize, kSkySize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  setClampedFiltering(GL_LINEAR);
  glGenFramebuffers(1, &res.skyFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, res.skyFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, res.skyTex, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  log.line("render", "the sky's texture cannot be drawn into; the sky stays the camera's colour");
  glDeleteFramebuffers(1, &res.skyFbo);
  glDeleteTextures(1, &res.skyTex);
  res.skyFbo = res.skyTex = 0;
  return false;
}

}  // namespace

void bakeSky(PassContext& pc) {
  const Material* mat = pc.skyMaterial.get();
  if (!mat || mat->shader() != ShaderKind::Sky) return;
  RenderResources& res = pc.res;
  const SkyLook look = skyLook(*mat);
  std::vector<float> inputs = bakeInputs(pc, look);
  if (res.skyTex && sameInputs(inputs, res.skyInputs)) return;
  if (!res.skyTex && (!res.skyInputs.empty() || !makeSkyTarget(res, pc.engine.log))) {
    res.skyInputs = {0.f};  // tried and failed: do not try every frame
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, res.skyFbo);
  glViewport(0, 0, kSkySize, kSkySize);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  GlProgram& p = res.skyBake;
  p.use();
  p.set("uSunDir", pc.sunDir);
  p.set("uTop", look.top);
  p.set("uHorizon", look.horizon);
  p.set("uGround", look.ground);
  p.set("uSunColor", look.sunColor);
  p.set("uClouds", look.clouds);
  p.set("uExposure", look.exposure);
  p.set("uFogColor", pc.world.look.fogColor);
  p.set("uFogAmount", fogAmount(pc));
  p.set("uOctaves", pc.quality.fineClouds ? 4 : 2);
  res.drawFullscreen();
  ++pc.stats.drawCalls;
  glEnable(GL_CULL_FACE);
  res.skyInputs = std::move(inputs);
}

bool sky(PassContext& pc) {
  const Material* mat = pc.skyMaterial.get();
  if (!mat || mat->shader() != ShaderKind::Sky || !pc.res.skyTex) return true;
  const SkyLook look = skyLook(*mat);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  GlProgram& p = pc.res.sky;
  p.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pc.res.skyTex);
  p.set("uSky", 0);
  p.set("uInvViewProj", glm::inverse(pc.viewProj));
  p.set("uCameraPos", pc.camPos);
  p.set("uSunDir", pc.sunDir);
  p.set("uSunColor", look.sunColor);
  // No disc when it has no size: the outer edge above any cosine.
  p.set("uSunCos", look.sunSize > 0.f ? Vec2(std::cos(look.sunSize), std::cos(look.sunSize * 0.8f)) : Vec2(2.f));
  p.set("uExposure", look.exposure);
  p.set("uFogAmount", fogAmount(pc));
  pc.res.drawFullscreen();
  ++pc.stats.drawCalls;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  return true;
}

}  // namespace og::passes
