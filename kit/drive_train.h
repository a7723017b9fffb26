#pragma once
// Stand-in for the car-physics package's drive-train controller: an engine with a torque curve,
// an automatic gearbox with reverse, a top speed and brakes, driving the physics wheels of the
// body it sits on. The garage's upgrades replace enginePower, maxSpeed and brakePower when a
// level starts; they are read on every physics step, so the order of the two starts does not
// matter.
//
// Holding forward drives forward; holding back brakes while the machine still rolls forward
// and then selects reverse (and the other way round), as an automatic car does.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace og {

class PhysicsWheel;
class Registry;
class RigidBody;
class SoundEmitter;

struct DriveTrainWheel {
  Ref<PhysicsWheel> wheel;   ///< the physics wheel
  Ref<SceneObject> visual;   ///< model posed from the wheel every frame; may be empty
  bool steer = false;        ///< turns with the steering
  bool drive = true;         ///< gets engine torque

  template <class V>
  static void fields(V& v) {
    v("wheel", &DriveTrainWheel::wheel);
    v("visual", &DriveTrainWheel::visual);
    v("steer", &DriveTrainWheel::steer);
    v("drive", &DriveTrainWheel::drive);
  }
};

class DriveTrainController : public Component {
 public:
  /// Peak engine torque, N·m. The trucks, which drive by their own controllers and list no
  /// wheels here, read it as their full-throttle wheel torque.
  float enginePower = 1000.f;
  /// Top speed, km/h.
  float maxSpeed = 60.f;
  /// Brake torque per wheel, N·m (the trucks' handbrake torque).
  float brakePower = 1500.f;

  std::vector<DriveTrainWheel> wheels;
  /// Top speed in reverse, km/h.
  float maxReverseSpeed = 12.f;
  float idleRpm = 800.f;
  /// Where the torque curve peaks; it rises from 60 % at idle and falls to 70 % at maxRpm.
  float peakRpm = 1600.f;
  /// The governor: no torque above it.
  float maxRpm = 2600.f;
  /// Forward gear ratios, first gear first.
  std::vector<float> gearRatios{3.2f, 1.9f, 1.2f};
  float reverseRatio = 3.2f;
  float finalDrive = 4.f;
  float shiftUpRpm = 2300.f;
  float shiftDownRpm = 1100.f;
  float maxSteerAngle = 30.f;
  /// Steering travel, degrees per second.
  float steerSpeed = 90.f;
  /// Brake torque per wheel while nothing is pressed, so the machine comes to rest.
  float rollingBrake = 200.f;

  KeyCode keyForward = KeyCode::None;
  KeyCode keyBack = KeyCode::None;
  KeyCode keyLeft = KeyCode::None;
  KeyCode keyRight = KeyCode::None;
  KeyCode keyBrake = KeyCode::None;
  /// Follows the engine speed (pitch 1 at idle); may be empty.
  Ref<SoundEmitter> engineSound;
  float maxPitch = 1.6f;

  // On-screen pedals and steering: press and release pairs.
  void gaz();     void gazdur();
  void geri();    void geridur();
  void sol();     void soldur();
  void sag();     void sagdur();
  void fren();    void frendur();

  /// -1 reverse, 1.. the forward gears.
  int gear() const { return gear_; }
  float engineRpm() const { return rpm_; }
  /// Signed speed along the body's forward axis, km/h.
  float speedKmh() const;
  /// Share of the peak torque the engine gives at `rpm`.
  float torqueCurve(float rpm) const;

  void fixedUpdate() override;
  void update() override;

 private:
  float pedal() const;
  float steering() const;
  bool held(KeyCode k) const;
  void shift(float wheelRpm);

  bool gaz_ = false, geri_ = false, sol_ = false, sag_ = false, fren_ = false;
  int gear_ = 1;
  float rpm_ = 0.f;
  float steer_ = 0.f;
};

void registerDriveTrainComponents(Registry& r);

}  // namespace og
