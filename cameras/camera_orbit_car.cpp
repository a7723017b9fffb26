/*
 * Orbits the truck or the crane in lateUpdate(), then applies the wheel and the cursor key, so
 * both affect the next frame's orbit. Without a centre the orbit is skipped, but the wheel still
 * changes the radius.
 */
#include "cameras/camera_orbit_car.h"

#include "cameras/orbit_math.h"
#include "controls/key_controller.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/input/input.h"

namespace og {

void CameraOrbitCar::start() {
  if (Input* in = engine().input) {
    in->setCursorLocked(true);
    in->setCursorVisible(false);
  }
}

void CameraOrbitCar::lateUpdate() {
  Input* in = engine().input;
  if (!in) return;
  if (SceneObject* centre = (cameraCraneTruck ? truckCam : craneCam).get()) {
    orbitStep(node(), centre->node().position(), *in, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  }
  // One unit per frame of wheel movement; the new radius shows from the next frame.
  const float wheel = in->getAxis("Mouse ScrollWheel");
  if (wheel > 0.f) distance -= 1.f;
  else if (wheel < 0.f) distance += 1.f;

  // Without a key controller, KeyCode::None stands in for the key.
  const KeyController* k = keyControllerScript.get();
  freeCursorWhileHeld(*in, k ? k->cameraOnMouse : KeyCode::None, xSpeed, ySpeed);
}

}  // namespace og
