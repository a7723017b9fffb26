// Where a camera draws (its texture, or this frame's picture for screen cameras) with the
// camera's matrices; and the clear of that target by the camera's clear flags.
#include <epoxy/gl.h>

#include <algorithm>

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

bool target(PassContext& pc) {
  Camera& cam = pc.cam;
  RenderTexture* target = cam.targetTexture.get();
  if (!target) {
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
  cam.setPixelSize(target->width(), target->height());
  pc.view = cam.worldToCameraMatrix();
  pc.proj = cam.projectionMatrix();
  pc.viewProj = pc.proj * pc.view;
  pc.invView = glm::inverse(pc.view);
  pc.camPos = Vec3(pc.invView[3]);
  pc.camForward = -Vec3(pc.invView[2]);
  pc.frustum = Frustum(pc.viewProj);
  return true;
}

bool clear(PassContext& pc) {
  Camera& cam = pc.cam;
  glBindFramebuffer(GL_FRAMEBUFFER, pc.target->framebuffer());
  glViewport(0, 0, pc.target->width(), pc.target->height());
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (cam.clearFlags == CameraClearFlags::Skybox) {
    Skybox* sb = cam.object().getComponent<Skybox>();
    pc.skyMaterial = sb && sb->isActiveAndEnabled() && sb->material() ? sb->material() : pc.world.look.skyMaterial;
  }
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  return true;
}

}  // namespace og::passes
