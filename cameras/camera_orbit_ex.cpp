#include "cameras/camera_orbit_ex.h"

#include "cameras/orbit_math.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/input/input.h"

namespace og {

float CameraOrbitEx::ClampAngle(float angle, float min, float max) { return orbitClampAngle(angle, min, max); }

void CameraOrbitEx::lateUpdate() {
  Input* in = engine().input;
  if (!in) return;
  if (SceneObject* car = target_Car.get())
    orbitStep(node(), car->node().position(), *in, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  // Past zero the radius goes negative and the camera passes to the other side: kept as designed.
  const float wheel = in->getAxis("Mouse ScrollWheel");
  if (wheel > 0.f) distance -= 1.f;
  else if (wheel < 0.f) distance += 1.f;
  if (in->getKeyDown(KeyCode::RightShift)) {
    xSpeed = 0.f;
    ySpeed = 0.f;
  } else if (in->getKeyUp(KeyCode::RightShift)) {
    xSpeed = kOrbitXSpeed;
    ySpeed = kOrbitYSpeed;
  }
}

}  // namespace og
