#pragma once
// Drives the towing truck on its physics wheels, and raises or lowers the truck body by moving
// the wheel centres.

#include <string>
#include <vector>

#include "vehicles/common/wheel_data.h"
#include "platform/core/component.h"

namespace og {

class KeyController;
class RigidBody;
class PhysicsWheel;
class SoundEmitter;

class CarControllerTruck : public Component {
 public:
  Ref<KeyController> keyControllerScript;     ///< beepSound, handBrake, uPTruckLift, downTruckLift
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
  Ref<SoundEmitter> audioSourceCar;
  float starSCar = 0.f;
  float maxWheelCol = 0.f;      ///< measured height bound, body lowered
  float minWheelCol = 0.f;      ///< measured height bound, body raised
  float speedWheelCol = 0.f;    ///< wheel-centre speed, units per second
  float maxminWheel = 0.f;      ///< last measured height (last front wheel centre y), clamped
  bool min_Bool = true;         ///< raising still allowed
  bool max_Bool = true;         ///< lowering still allowed
  bool liftTruck_Bool = true;   ///< lift direction: true raises
  std::string suspension;       ///< clip while the body moves
  std::string suspensionStop;   ///< clip when a lift key is released
  Ref<SceneObject> SoundSus;
  std::string horn;
  bool keyHorn_Bool = false;
  bool storUpTruck = true;      ///< the truck has the lift

  void CarMove(float accel, float steer);
  void UpdateWheels();
  void SoundCar();
  /// Moves every wheel centre one step in the lift direction.
  void LiftTruck();
  /// Clamps the measured height and recomputes the two permissions.
  void CheckLiftTruck();

  void awake() override;
  void start() override;
  void onDisable() override;
  void update() override;
  void fixedUpdate() override;
};

}  // namespace og
