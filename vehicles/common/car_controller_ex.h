#pragma once
// A reduced wheeled controller for any other vehicle: no bindings, horn, lift or gauge; the
// handbrake is the left Shift key.

#include <vector>

#include "vehicles/common/wheel_data.h"
#include "platform/core/component.h"

namespace og {

class RigidBody;
class PhysicsWheel;
class SoundEmitter;

class CarControllerEX : public Component {
 public:
  Ref<RigidBody> rg;
  std::vector<Ref<PhysicsWheel>> WColForward;
  std::vector<Ref<PhysicsWheel>> WColBack;
  std::vector<Ref<SceneObject>> wheelsF;
  std::vector<Ref<SceneObject>> wheelsB;
  float wheelOffset = 0.1f;
  float wheelRadius = 0.13f;
  float maxSteer = 30.f;
  float maxAccel = 25.f;
  float maxBrake = 50.f;
  float braking_on_the_go = 980.f;
  Ref<SceneObject> COM;
  std::vector<WheelData> wheels;
  float startPitch = 1.f;
  float minPitch = 0.f;
  float maxPitch = 0.f;
  Ref<SoundEmitter> audioSourceCar;  ///< started at start, then left at its start pitch
  float starSCar = 0.f;

  void CarMove(float accel, float steer);
  void UpdateWheels();
  /// Same rule as the other controllers; nothing calls it.
  void SoundCar();

  void start() override;
  void fixedUpdate() override;
};

}  // namespace og
