// Where a camera draws (its texture, or this frame's picture for screen cameras) with the
// camera's matrices; and the clear of that target by the camera's clear flags.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_world.h"
#include "platform/render/skybox.h"
#include "platform/render/texture.h"

namespace og::passes {

// Returns false when the target has no framebuffer, before any of the view's fields are set.
bool target(PassContext& pc) {
  Camera& cam = pc.cam;
  RenderTexture* target = cam.targetTexture.get();
  if (!target) {
    // The shared picture is made once and reused while it is set. An output of 1280 × 720 at scale
    // 0.5 gives 640 × 360, and neither side drops below 1.
    auto& pic = pc.res.picture;
    if (!pic) {
      const QualityLevel& q = pc.quality;
      pic = RenderTexture::create(std::max(1, int(pc.outputWidth * q.resolutionScale)),
                                  std::max(1, int(pc.outputHeight * q.resolutionScale)), q.msaaSamples, 24);
    }
    target = pic.get();
  }
  if (!target->framebuffer()) return false;
  pc.target = target;
  pc.toPicture = target == pc.res.picture.get();
  const Vec4 r = glm::clamp(cam.rect, Vec4(0.f), Vec4(1.f));
  const int tw = target->width(), th = target->height();
  // Rounded edges stay inside the target, with at least one pixel each way. On a width of 1281, a
  // rect with x and width 0.5 starts at 641, and its width of 641 is cut to 640.
  const int x = std::min(tw - 1, int(std::lround(r.x * float(tw))));
  const int y = std::min(th - 1, int(std::lround(r.y * float(th))));
  pc.viewport[0] = x;
  pc.viewport[1] = y;
  pc.viewport[2] = std::clamp(int(std::lround(r.z * float(tw))), 1, tw - x);
  pc.viewport[3] = std::clamp(int(std::lround(r.w * float(th))), 1, th - y);
  // The camera learns its pixel size before its projection is read, so a projection that follows
  // the viewport's shape fits this one.
  cam.setPixelSize(pc.viewport[2], pc.viewport[3]);
  pc.view = cam.worldToCameraMatrix();
  pc.proj = cam.projectionMatrix();
  pc.viewProj = pc.proj * pc.view;
  pc.invView = glm::inverse(pc.view);
  pc.camPos = Vec3(pc.invView[3]);
  // View space looks down its negative z axis, hence the minus.
  pc.camForward = -Vec3(pc.invView[2]);
  pc.frustum = Frustum(pc.viewProj);
  return true;
}

bool clear(PassContext& pc) {
  Camera& cam = pc.cam;
  if (cam.clearFlags == CameraClearFlags::Skybox) {
    Skybox* sb = cam.object().getComponent<Skybox>();
    pc.skyMaterial = sb && sb->isActiveAndEnabled() && sb->material() ? sb->material() : pc.world.look.skyMaterial;
    // Baking binds its own framebuffer and viewport, so it must come before the target's are set
    // below.
    bakeSky(pc);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, pc.target->framebuffer());
  const int* v = pc.viewport;
  glViewport(v[0], v[1], v[2], v[3]);
  // glClear obeys the depth mask: left off, the depth would not be cleared.
  glDepthMask(GL_TRUE);
  // A camera on part of its target clears only that part.
  const bool part = v[0] != 0 || v[1] != 0 || v[2] != pc.target->width() || v[3] != pc.target->height();
  // glClear ignores the viewport but obeys the scissor box.
  if (part) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(v[0], v[1], v[2], v[3]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  switch (cam.clearFlags) {
    // The sky's cameras clear to the background colour too, which remains where no sky gets drawn,
    // as without a sky material.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  glDisable(GL_SCISSOR_TEST);
  return true;
}

}  // namespace og::passes
