#include "cameras/camera_orbit_car.h"

#include "cameras/orbit_math.h"
#include "crane/key_controller.h"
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
    x += in->getAxis("Mouse X") * xSpeed * kOrbitMouseFactor;
    y -= in->getAxis("Mouse Y") * ySpeed * kOrbitMouseFactor;
    y = orbitClampAngle(y, yMinLi, yMaxLi);
    const Quat r = Euler(y, x, 0.f);
    node().setRotation(r);
    node().setPosition(centre->node().position() + r * Vec3(0.f, 0.f, -distance));
  }
  // One unit per frame of wheel movement; the new radius shows from the next frame.
  const float wheel = in->getAxis("Mouse ScrollWheel");
  if (wheel > 0.f) distance -= 1.f;
  else if (wheel < 0.f) distance += 1.f;

  const KeyController* k = keyControllerScript.get();
  const KeyCode free = k ? k->cameraOnMouse : KeyCode::None;
  if (free == KeyCode::None) return;
  if (in->getKeyDown(free)) {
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
