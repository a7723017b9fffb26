// Image effects of screen cameras: sun shafts and bloom, worked out in reduced-size scratch
// targets and added onto the picture.
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_resources.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace og::passes {

namespace {

// Holds references only, so it lives no longer than the pass that builds it. The steps swap
// between two scratch targets, so none reads the texture it writes, and both effects finish in
// fx[0] for addOnto.
struct Effects {
  PassContext& pc;
  RenderResources& res;
  RenderTexture& target;

  // One full-screen step from `src` into `dst` with `prog` (already given its own uniforms).
  void step(GlProgram& prog, GLuint src, RenderTexture& dst) {
    glBindFramebuffer(GL_FRAMEBUFFER, dst.framebuffer());
    glViewport(0, 0, dst.width(), dst.height());
    prog.use();
    // Sampler unit 0 goes with the texture bound just below, so unit 0 has to be the active one.
    prog.set("uSource", 0);
    glBindTexture(GL_TEXTURE_2D, src);
    res.drawFullscreen();
    ++pc.stats.drawCalls;
  }
  void addOnto(GLuint src, Vec3 tint) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    glEnable(GL_BLEND);
    // One plus one sums the tinted effect onto the picture. Blending is on for this draw alone, so
    // the scratch steps overwrite their targets.
    glBlendFunc(GL_ONE, GL_ONE);
    res.add.use();
    res.add.set("uSource", 0);
    res.add.set("uTint", tint);
    glBindTexture(GL_TEXTURE_2D, src);
    res.drawFullscreen();
    ++pc.stats.drawCalls;
    glDisable(GL_BLEND);
  }
  void shafts(const SunShafts& s) {
    // Stands in for the sun with a point half the far distance away, against the direction its
    // light travels.
    const Vec4 clip = pc.viewProj * Vec4(pc.camPos - pc.sunDir * pc.cam.farClipPlane * 0.5f, 1.f);
    // A w of zero or less puts the sun beside or behind the camera, where the divide would fail or
    // mirror it onto the screen.
    if (clip.w <= 0.f) return;
    // Maps -1..1 to 0..1: clip x 2 with w 4 gives 0.5, then 0.75. A sun off the screen lands
    // outside 0..1 and is still used.
    const Vec2 sunUv = Vec2(clip) / clip.w * 0.5f + 0.5f;
    target.resolve();
    res.shaftMask.use();
    res.shaftMask.set("uSunScreen", sunUv);
    res.shaftMask.set("uThreshold", s.threshold);
    res.shaftMask.set("uAspect", float(target.width()) / float(target.height()));
    step(res.shaftMask, target.glId(), *res.fx[0]);
    res.radial.use();
    res.radial.set("uSunScreen", sunUv);
    res.radial.set("uLength", s.length);
    step(res.radial, res.fx[0]->glId(), *res.fx[1]);
    // The second smear runs over the first at 0.4 of its length, so 0.6 becomes 0.24.
    res.radial.set("uLength", s.length * 0.4f);
    step(res.radial, res.fx[1]->glId(), *res.fx[0]);
    addOnto(res.fx[0]->glId(), Vec3(s.color) * s.intensity);
  }
  void bloom(const Bloom& b) {
    const int fw = res.fx[0]->width(), fh = res.fx[0]->height();
    // Resolved again because shafts may just have been added to the target.
    target.resolve();
    res.bright.use();
    res.bright.set("uThreshold", b.threshold);
    step(res.bright, target.glId(), *res.fx[0]);
    for (int i = 0; i < 2; ++i) {
      res.blur.use();
      // The offset is one texel in the first round and two in the second, which widens the glow
      // without more samples per step. Each round ends back in fx[0].
      res.blur.set("uStep", Vec2(1.f / float(fw), 0.f) * float(i + 1));
      step(res.blur, res.fx[0]->glId(), *res.fx[1]);
      res.blur.set("uStep", Vec2(0.f, 1.f / float(fh)) * float(i + 1));
      step(res.blur, res.fx[1]->glId(), *res.fx[0]);
    }
    addOnto(res.fx[0]->glId(), Vec3(b.intensity));
  }
};

}  // namespace

bool effects(PassContext& pc) {
  SunShafts* shafts = pc.cam.object().getComponent<SunShafts>();
  Bloom* bloom = pc.cam.object().getComponent<Bloom>();
  const bool doShafts = shafts && shafts->isActiveAndEnabled() && pc.sun;
  const bool doBloom = bloom && bloom->isActiveAndEnabled();
  // The effect programs are asked for last, so a camera without active effects never builds them.
  // If that fails, the picture goes on without effects.
  if (pc.toPicture && (doShafts || doBloom) && pc.res.buildEffects(pc.engine.log)) {
    RenderTexture& target = *pc.target;
    // Half size rounds down but stays at least 1, so a target one pixel wide still gets a valid
    // scratch texture.
    const int fw = std::max(1, target.width() / 2), fh = std::max(1, target.height() / 2);
    for (auto& f : pc.res.fx)
      if (!f || f->width() != fw || f->height() != fh) f = RenderTexture::create(fw, fh, 1, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    Effects fx{pc, pc.res, target};
    if (doShafts) fx.shafts(*shafts);
    if (doBloom) fx.bloom(*bloom);
    glDepthMask(GL_TRUE);
  }
  if (!pc.toPicture) pc.target->resolve();
  return true;
}

}  // namespace og::passes
