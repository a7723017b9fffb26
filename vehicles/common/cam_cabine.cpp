/*
 * Orbits the camera around the cabin object after the frame's updates, so it follows where the
 * object has moved to.
 */
#include "vehicles/common/cam_cabine.h"

#include "cameras/orbit_math.h"
#include "controls/key_controller.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/input/input.h"

namespace og {

float CamCabine::ClampAngle(float angle, float min, float max) { return orbitClampAngle(angle, min, max); }

void CamCabine::lateUpdate() {
  Input* in = engine().input;
  if (!in) return;
  if (SceneObject* c = cabina.get()) {
    orbitStep(node(), c->node().position(), *in, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  }
  const KeyController* k = keyControllerScript.get();
  // Comes after the orbit step, so speeds changed here take effect in the next frame.
  freeCursorWhileHeld(*in, k ? k->cameraOnMouse : KeyCode::None, xSpeed, ySpeed);
}

}  // namespace og
