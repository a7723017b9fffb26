// The sky goes in after the opaque surfaces, on the far plane behind a depth test, so its costly
// shader runs only where nothing covers it.
#include <epoxy/gl.h>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"

namespace og::passes {

bool sky(PassContext& pc) {
  const Material* mat = pc.skyMaterial.get();
  if (!mat || mat->shader() != ShaderKind::Sky) return true;
  const SceneLook& look = pc.world.look;
  // Reflections and quality 0 take the coarse clouds: the noise is most of the sky's cost.
  GlProgram& p = pc.quality.fineClouds && !pc.cam.lean ? pc.res.sky : pc.res.coarseSky;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  p.use();
  p.set("uInvViewProj", glm::inverse(pc.viewProj));
  p.set("uCameraPos", pc.camPos);
  p.set("uSunDir", pc.sunDir);
  p.set("uTop", Vec3(mat->getColor("_SkyTop", Vec4(0.25f, 0.45f, 0.85f, 1))));
  p.set("uHorizon", Vec3(mat->getColor("_SkyHorizon", Vec4(0.7f, 0.8f, 0.92f, 1))));
  p.set("uGround", Vec3(mat->getColor("_Ground", Vec4(0.35f, 0.33f, 0.3f, 1))));
  p.set("uSunColor", Vec3(mat->getColor("_SunColor", Vec4(1.f, 0.95f, 0.85f, 1))));
  p.set("uSunSize", mat->getFloat("_SunSize", 0.03f));
  p.set("uClouds", mat->getFloat("_Clouds", 0.3f));
  p.set("uExposure", mat->getFloat("_Exposure", 1.f));
  p.set("uFogColor", look.fogColor);
  p.set("uFogAmount", look.fog ? 0.6f : 0.f);
  pc.res.drawFullscreen();
  ++pc.stats.drawCalls;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  return true;
}

}  // namespace og::passes
