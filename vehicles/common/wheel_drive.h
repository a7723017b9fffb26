#pragma once
// The driving rules the wheeled controllers share: throttle and brakes on the physics wheels,
// visual wheels posed from them, and the engine-sound pitch. Written once as templates over the
// controller's fields, so each controller stays a plain component with its own field list.

#include <limits>
#include <vector>

#include "kit/drive_train.h"
#include "vehicles/common/wheel_data.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/node.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"

namespace og {

/// The handbrake key this frame: held, and released this frame.
struct HandbrakeState {
  bool held = false;
  bool released = false;
};
inline HandbrakeState handbrakeState(const Input* in, KeyCode key) {
  if (!in || key == KeyCode::None) return {};
  return {in->getKey(key), in->getKeyUp(key)};
}

/// Full-throttle motor torque, handbrake torque and top speed. A vehicle with a drive train
/// drives by it, since that is where the garage's upgrades land; without one, by its own fields
/// and with no top speed.
struct DriveLimits {
  float motorTorque = 0.f;
  float brakeTorque = 0.f;
  float topSpeedKmh = std::numeric_limits<float>::infinity();
};
template <class C>
DriveLimits driveLimits(const C& c) {
  if (const DriveTrainController* d = c.object().template getComponent<DriveTrainController>())
    return {d->enginePower, d->brakePower, d->maxSpeed};
  return {c.maxAccel, c.maxBrake};
}

/// Throttle that pushes further past the top speed is cut; throttle against the motion, or
/// below the top speed, passes.
template <class C>
float throttleUnderTopSpeed(const C& c, float accel, float topSpeedKmh) {
  const RigidBody* b = c.rg.get();
  if (!b || accel == 0.f) return accel;
  const float along = glm::dot(b->velocity(), c.node().forward()) * 3.6f;
  if ((accel > 0.f && along >= topSpeedKmh) || (accel < 0.f && -along >= topSpeedKmh)) return 0.f;
  return accel;
}

/// Steer the front wheels, drive or brake the rear ones; `handHeld` / `handReleased` are the
/// handbrake key's state this physics step.
template <class C>
void carMoveWheels(C& c, float accel, float steer, bool handHeld, bool handReleased) {
  const DriveLimits lim = driveLimits(c);
  const float drive = throttleUnderTopSpeed(c, accel, lim.topSpeedKmh);
  for (const auto& w : c.WColForward)
    if (PhysicsWheel* p = w.get()) p->steerAngle = c.maxSteer * steer;
  for (const auto& w : c.WColBack) {
    PhysicsWheel* p = w.get();
    if (!p) continue;
    if (accel != 0.f) {
      p->brakeTorque = 0.f;
      p->motorTorque = lim.motorTorque * drive;
    } else {
      p->brakeTorque = c.braking_on_the_go;  // coasting: the motor torque stays as it was
    }
  }
  if (handHeld) {
    for (const auto& w : c.WColBack)
      if (PhysicsWheel* p = w.get()) p->brakeTorque = lim.brakeTorque;
  } else if (handReleased) {
    for (const auto& w : c.WColBack)
      if (PhysicsWheel* p = w.get()) {
        p->brakeTorque = 0.f;
        p->motorTorque = lim.motorTorque * drive;
      }
  }
  c.starSCar = accel;
}

/// Parks the vehicle: no drive torque and the handbrake on the rear wheels. Used whenever the
/// controller stops reading the driving input, so no throttle is left on the wheels.
template <class C>
void parkWheels(C& c) {
  for (const auto& w : c.WColForward)
    if (PhysicsWheel* p = w.get()) p->motorTorque = 0.f;
  const float brake = driveLimits(c).brakeTorque;
  for (const auto& w : c.WColBack)
    if (PhysicsWheel* p = w.get()) {
      p->motorTorque = 0.f;
      p->brakeTorque = brake;
    }
  c.starSCar = 0.f;
}

/// Seats each visual wheel on its contact (or hangs it below its start height) and spins it by
/// the wheel's rpm over one physics step `h`.
template <class C>
void poseWheels(C& c, float h) {
  const Vec3 up = c.node().up();
  for (WheelData& w : c.wheels) {
    SceneObject* model = w.wheelTransform.get();
    PhysicsWheel* col = w.col.get();
    if (!model || !col) continue;
    Node& n = model->node();
    const Vec3 p = n.localPosition();
    float y;
    WheelHit hit;
    if (col->getGroundHit(hit)) {
      const float d = glm::dot(n.position() - hit.point, up) - c.wheelRadius;
      y = p.y - d;
    } else {
      y = w.wheelStartPos.y - c.wheelOffset;
    }
    n.setLocalPosition(Vec3(p.x, y, p.z));
    w.rotation = SpinAngle(w.rotation, h, col->rpm());
    n.setLocalRotation(Euler(w.rotation, col->steerAngle, 90.f));
  }
}

/// Pulls the engine pitch toward maxPitch while there is throttle, else toward minPitch.
template <class C>
void soundCarPitch(C& c, float dt) {
  SoundEmitter* s = c.audioSourceCar.get();
  if (!s) return;
  if (c.starSCar != 0.f) s->pitch = Lerp(s->pitch, c.maxPitch, dt * 0.8f);
  else s->pitch = Lerp(s->pitch, c.minPitch, dt * 1.5f);
}

/// Start step: start pitch, centre of mass, wheel records (front first, then rear).
template <class C>
void setupVehicle(C& c) {
  if (SoundEmitter* s = c.audioSourceCar.get()) s->pitch = c.startPitch;
  if (RigidBody* b = c.rg.get())
    if (SceneObject* com = c.COM.get()) b->centerOfMass = com->node().localPosition();
  c.wheels.clear();
  c.wheels.reserve(c.WColForward.size() + c.WColBack.size());
  for (size_t i = 0; i < c.WColForward.size(); ++i)
    c.wheels.push_back(SetupWheels(i < c.wheelsF.size() ? c.wheelsF[i].get() : nullptr, c.WColForward[i].get()));
  for (size_t j = 0; j < c.WColBack.size(); ++j)
    c.wheels.push_back(SetupWheels(j < c.wheelsB.size() ? c.wheelsB[j].get() : nullptr, c.WColBack[j].get()));
}

/// Vehicle speed for the gauge, metres per second.
template <class C>
float vehicleSpeed(const C& c) {
  const RigidBody* b = c.rg.get();
  return b ? glm::length(b->velocity()) : 0.f;
}

}  // namespace og
