/*
 * Drives a wheeled body from pedals and keys through an automatic gearbox. Press and release calls
 * set flags that pedal() and steering() merge with the keys; fixedUpdate() turns these into a
 * gear, an engine speed and each wheel's torque, brake and angle. update() then poses the visuals
 * and sets the engine pitch from the rpm_ left by the last physics step. Road speed is read from
 * the rigid body but engine speed from the driven wheels, so spinning wheels can change gear
 * without counting toward the top speed.
 */
#include "kit/drive_train.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {
// Below this the machine counts as standing, so the gearbox may change direction.
constexpr float kStandingSpeed = 0.5f;  // m/s
constexpr float kMsToKmh = 3.6f;
}  // namespace

// The flag holds until the matching release call, so each press needs its pair or the pedal stays
// down.
void DriveTrainController::gaz() { gaz_ = true; }
void DriveTrainController::gazdur() { gaz_ = false; }
void DriveTrainController::geri() { geri_ = true; }
void DriveTrainController::geridur() { geri_ = false; }
void DriveTrainController::sol() { sol_ = true; }
void DriveTrainController::soldur() { sol_ = false; }
void DriveTrainController::sag() { sag_ = true; }
void DriveTrainController::sagdur() { sag_ = false; }
void DriveTrainController::fren() { fren_ = true; }
void DriveTrainController::frendur() { fren_ = false; }

bool DriveTrainController::held(KeyCode k) const {
  const Input* in = engine().input;
  return in && in->getKey(k);
}

// Opposite inputs cancel. Forward and back together give 0, which fixedUpdate() treats as no
// pedal, so the rolling brake applies.
float DriveTrainController::pedal() const {
  const bool f = gaz_ || held(keyForward);
  const bool b = geri_ || held(keyBack);
  return f == b ? 0.f : (f ? 1.f : -1.f);
}

float DriveTrainController::steering() const {
  const bool l = sol_ || held(keyLeft);
  const bool r = sag_ || held(keyRight);
  return l == r ? 0.f : (r ? 1.f : -1.f);
}

// With the defaults, 1200 rpm is halfway from idle to peak and gives 0.8; 2100 is halfway from
// peak to maxRpm and gives 0.85.
float DriveTrainController::torqueCurve(float rpm) const {
  if (rpm > maxRpm) return 0.f;
  if (rpm <= peakRpm) return Lerp(0.6f, 1.f, InverseLerp(idleRpm, peakRpm, rpm));
  return Lerp(1.f, 0.7f, InverseLerp(peakRpm, maxRpm, rpm));
}

float DriveTrainController::speedKmh() const {
  const RigidBody* body = object().getComponent<RigidBody>();
  if (!body) return 0.f;
  // Projecting on the forward axis leaves sideways sliding out and makes rolling backward
  // negative.
  return glm::dot(body->velocity(), node().forward()) * kMsToKmh;
}

void DriveTrainController::shift(float wheelRpm) {
  const int forwardGears = static_cast<int>(gearRatios.size());
  if (gear_ < 1 || forwardGears == 0) return;
  // gearRatios can be replaced by a shorter list, and the clamp keeps the g - 1 index inside it.
  gear_ = std::min(gear_, forwardGears);
  const auto engineAt = [&](int g) { return wheelRpm * gearRatios[static_cast<size_t>(g - 1)] * finalDrive; };
  if (gear_ < forwardGears && engineAt(gear_) > shiftUpRpm) ++gear_;
  else if (gear_ > 1 && engineAt(gear_) < shiftDownRpm) --gear_;
}

void DriveTrainController::fixedUpdate() {
  const float dt = time().fixedDeltaTime;
  const float v = speedKmh() / kMsToKmh;
  const float p = pedal();
  bool braking = fren_ || held(keyBrake);
  // Pressing against the motion brakes first; the gearbox turns round only once it stands.
  if (p > 0.f && gear_ < 0) {
    if (v < -kStandingSpeed) braking = true;
    else gear_ = 1;
  } else if (p < 0.f && gear_ > 0) {
    if (v > kStandingSpeed) braking = true;
    else gear_ = -1;
  }

  float wheelRpm = 0.f;
  int driven = 0;
  for (const DriveTrainWheel& w : wheels)
    if (const PhysicsWheel* pw = w.wheel.get(); pw && w.drive) {
      // Magnitudes are averaged, so reverse gives a positive engine speed too.
      wheelRpm += std::fabs(pw->rpm());
      ++driven;
    }
  if (driven > 0) wheelRpm /= static_cast<float>(driven);
  shift(wheelRpm);
  // Must follow shift(), which brings gear_ within the list. With no forward gears listed,
  // reverseRatio serves both directions.
  const float ratio = gear_ > 0 && !gearRatios.empty() ? gearRatios[static_cast<size_t>(gear_ - 1)] : reverseRatio;
  // The idle floor lets a standing machine pull away: zero wheel rpm still reads 800 on the torque
  // curve.
  rpm_ = std::max(idleRpm, wheelRpm * ratio * finalDrive);

  const float limit = gear_ > 0 ? maxSpeed : maxReverseSpeed;
  // At the limit only the engine torque goes; while the pedal is held no brake is added.
  const bool pulling = p != 0.f && !braking && std::fabs(v) * kMsToKmh < limit;
  const float engineTorque = pulling ? enginePower * torqueCurve(rpm_) : 0.f;
  // The torque is shared among the driven wheels: in first at 1600 rpm with two of them, 1000 *
  // 3.2 * 4 / 2 = 6400 each.
  const float wheelTorque =
      driven > 0 ? engineTorque * ratio * finalDrive / static_cast<float>(driven) * (gear_ > 0 ? 1.f : -1.f) : 0.f;
  const float brake = braking ? brakePower : (p == 0.f ? rollingBrake : 0.f);

  // At 90 degrees per second, a 0.02 s step turns the wheels by at most 1.8 degrees.
  steer_ = MoveTowards(steer_, steering() * maxSteerAngle, steerSpeed * dt);
  for (const DriveTrainWheel& w : wheels) {
    PhysicsWheel* pw = w.wheel.get();
    if (!pw) continue;
    // Undriven wheels get an explicit 0, so clearing `drive` during play takes effect on the next
    // step. The brake acts on all present wheels.
    pw->motorTorque = w.drive ? wheelTorque : 0.f;
    pw->brakeTorque = brake;
    if (w.steer) pw->steerAngle = steer_;
  }
}

void DriveTrainController::update() {
  for (const DriveTrainWheel& w : wheels) {
    const PhysicsWheel* pw = w.wheel.get();
    SceneObject* vis = w.visual.get();
    if (!pw || !vis) continue;
    Vec3 pos;
    Quat rot;
    pw->getWorldPose(pos, rot);
    vis->node().setPositionAndRotation(pos, rot);
  }
  if (SoundEmitter* s = engineSound.get())
    s->pitch = Lerp(1.f, maxPitch, InverseLerp(idleRpm, maxRpm, rpm_));
}

void registerDriveTrainComponents(Registry& r) {
  using T = DriveTrainController;
  r.add<T>("DriveTrainController")
      .field("enginePower", &T::enginePower)
      .field("maxSpeed", &T::maxSpeed)
      .field("brakePower", &T::brakePower)
      .field("wheels", &T::wheels)
      .field("maxReverseSpeed", &T::maxReverseSpeed)
      .field("idleRpm", &T::idleRpm)
      .field("peakRpm", &T::peakRpm)
      .field("maxRpm", &T::maxRpm)
      .field("gearRatios", &T::gearRatios)
      .field("reverseRatio", &T::reverseRatio)
      .field("finalDrive", &T::finalDrive)
      .field("shiftUpRpm", &T::shiftUpRpm)
      .field("shiftDownRpm", &T::shiftDownRpm)
      .field("maxSteerAngle", &T::maxSteerAngle)
      .field("steerSpeed", &T::steerSpeed)
      .field("rollingBrake", &T::rollingBrake)
      .field("keyForward", &T::keyForward)
      .field("keyBack", &T::keyBack)
      .field("keyLeft", &T::keyLeft)
      .field("keyRight", &T::keyRight)
      .field("keyBrake", &T::keyBrake)
      .field("engineSound", &T::engineSound)
      .field("maxPitch", &T::maxPitch)
      .op("gaz", &T::gaz).op("gazdur", &T::gazdur)
      .op("geri", &T::geri).op("geridur", &T::geridur)
      .op("sol", &T::sol).op("soldur", &T::soldur)
      .op("sag", &T::sag).op("sagdur", &T::sagdur)
      .op("fren", &T::fren).op("frendur", &T::frendur);
}

}  // namespace og
