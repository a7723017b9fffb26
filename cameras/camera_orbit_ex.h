#pragma once
// A mouse-driven orbit camera around a car, with wheel zoom in unit steps; holding the right
// Shift key freezes its rotation.

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace og {

class CameraOrbitEx : public Component {
 public:
  Ref<SceneObject> target_Car;  ///< orbit centre
  float distance = 6.f;         ///< orbit radius; the wheel moves it a unit a frame, unbounded
 private:
  float x = 0.f;                // yaw, degrees
  float y = 0.f;                // pitch, degrees
  float xSpeed = 250.f;
  float ySpeed = 120.f;
  float yMinLi = -30.f;
  float yMaxLi = 85.f;
 public:
  static float ClampAngle(float angle, float min, float max);

  void lateUpdate() override;

  bool frozen() const { return xSpeed == 0.f && ySpeed == 0.f; }
};

}  // namespace og
