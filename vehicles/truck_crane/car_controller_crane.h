#pragma once
// Drives the crane truck's carrier on its physics wheels. Driving pauses while crane work mode
// is on (blockCarController false); pitch, gauge and horn keep running. Whenever the driving
// input is not read (work mode, engine off, before the first start, jacks down) the carrier
// stands parked: no drive torque, handbrake on.

#include <string>
#include <vector>

#include "vehicles/common/wheel_data.h"
#include "platform/core/component.h"

namespace og {

class KeyController;
class RigidBody;
class PhysicsWheel;
class SoundEmitter;
class CraneController;

class CarControllerCrane : public Component {
 public:
  Ref<KeyController> keyControllerScript;     ///< beepSound, handBrake
  Ref<RigidBody> rg;                          ///< vehicle body
  std::vector<Ref<PhysicsWheel>> WColForward; ///< steered wheels
  std::vector<Ref<PhysicsWheel>> WColBack;    ///< driven and braked wheels
  std::vector<Ref<SceneObject>> wheelsF;      ///< models of WColForward, by index
  std::vector<Ref<SceneObject>> wheelsB;      ///< models of WColBack, by index
  float wheelOffset = 0.1f;                   ///< hang below start height without contact, m
  float wheelRadius = 0.13f;                  ///< seat height above the contact, m
  float maxSteer = 30.f;                      ///< degrees at full steering
  float maxAccel = 25.f;                      ///< rear motor torque at full throttle
  float maxBrake = 50.f;                      ///< rear brake torque, handbrake held
  float braking_on_the_go = 980.f;            ///< rear brake torque at zero throttle
  Ref<SceneObject> COM;                       ///< its local position is the centre of mass
  std::vector<WheelData> wheels;              ///< built at start: front, then rear
  float startPitch = 1.f;                     ///< pitch at start
  float minPitch = 0.f;                       ///< pitch target at zero throttle
  float maxPitch = 0.f;                       ///< pitch target with throttle
  Ref<SoundEmitter> audioSourceCar;           ///< engine sound (never started or stopped here)
  float starSCar = 0.f;                       ///< throttle last handed to the wheels
  Ref<SceneObject> SoundSus;                  ///< carries the horn's emitter
  std::string horn;                           ///< horn clip
  bool keyHorn_Bool = false;                  ///< horn allowed (engine running)
  bool blockCarController = true;             ///< driving allowed
  Ref<CraneController> craneControllerScript; ///< its jacks, when down, hold the carrier still

  /// Throttle, steering and brakes onto the physics wheels.
  void CarMove(float accel, float steer);
  /// Poses the visual wheels and feeds the speed gauge.
  void UpdateWheels();
  /// Moves the engine pitch toward its target.
  void SoundCar();

  void awake() override;
  void start() override;
  void onDisable() override;
  void update() override;
  void fixedUpdate() override;
};

}  // namespace og
