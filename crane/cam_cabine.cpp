/*
 * Orbits the camera around the cabin with the mouse, after the frame's ordinary updates. Holding
 * the cameraOnMouse key frees the cursor and stops the turning, though the camera still follows
 * the cabin.
 */
#include "crane/cam_cabine.h"

#include "cameras/orbit_math.h"
#include "crane/key_controller.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/input/input.h"

namespace og {

float CamCabine::ClampAngle(float angle, float min, float max) { return orbitClampAngle(angle, min, max); }

void CamCabine::lateUpdate() {
  Input* in = engine().input;
  if (!in) return;
  if (SceneObject* c = cabina.get()) {
    x += in->getAxis("Mouse X") * xSpeed * kOrbitMouseFactor;
    y -= in->getAxis("Mouse Y") * ySpeed * kOrbitMouseFactor;
    y = ClampAngle(y, yMinLi, yMaxLi);
    const Quat r = Euler(y, x, 0.f);
    node().setRotation(r);
    // Backs away along the rotated z axis: with no rotation and a distance of 5, the camera sits
    // at the cabin's position plus (0, 0, -5), looking at it.
    node().setPosition(c->node().position() + r * Vec3(0.f, 0.f, -distance));
  }
  const KeyController* k = keyControllerScript.get();
  const KeyCode free = k ? k->cameraOnMouse : KeyCode::None;
  if (free == KeyCode::None) return;
  if (in->getKeyDown(free)) {
    // Zero speeds keep x and y still while the mouse moves the free cursor; releasing the key sets
    // the orbit constants.
    xSpeed = 0.f;
    ySpeed = 0.f;
    in->setCursorLocked(false);
    in->setCursorVisible(true);
  } else if (in->getKeyUp(free)) {
    xSpeed = kOrbitXSpeed;
    ySpeed = kOrbitYSpeed;
    in->setCursorLocked(true);
    in->setCursorVisible(false);
  }
}

}  // namespace og
