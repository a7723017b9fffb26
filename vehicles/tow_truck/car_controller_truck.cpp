/*
 * Drives the truck in fixed steps and handles its pitch, gauge, horn and body lift once per frame.
 * The wheel work is left to shared helpers that take the controller itself, so its public fields
 * are their input and state. The lift is a small loop over shared flags: update checks a
 * permission, LiftTruck moves the wheel centres and records a height, and CheckLiftTruck turns
 * that height into the next permissions.
 */
#include "vehicles/tow_truck/car_controller_truck.h"

#include "controls/key_controller.h"
#include "vehicles/common/ui_speed_tractor.h"
#include "vehicles/common/wheel_drive.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace og {

void CarControllerTruck::awake() { parkWheels(*this); }

void CarControllerTruck::start() { setupVehicle(*this); }

// Engine off: nobody reads the driving input any more, so the truck stands parked.
void CarControllerTruck::onDisable() { parkWheels(*this); }

void CarControllerTruck::SoundCar() { soundCarPitch(*this, time().deltaTime); }

void CarControllerTruck::CarMove(float accel, float steer) {
  const KeyController* k = keyControllerScript.get();
  // Without a key controller the handbrake key becomes None, and the wheels are still served with
  // throttle and steering.
  const HandbrakeState hb = handbrakeState(engine().input, k ? k->handBrake : KeyCode::None);
  carMoveWheels(*this, accel, steer, hb.held, hb.released);
}

void CarControllerTruck::UpdateWheels() {
  poseWheels(*this, time().fixedDeltaTime);
  UISpeedTractor::ShowSpeed(scene(), vehicleSpeed(*this), 0.f, 29.f);
}

void CarControllerTruck::LiftTruck() {
  // The step scales with frame time: a speed of 0.2 and a frame of 0.02 s move the centres by
  // 0.004.
  const float s = speedWheelCol * time().deltaTime;
  const float dy = liftTruck_Bool ? -s : s;  // centres down push the body up
  for (const auto& w : WColForward)
    if (PhysicsWheel* p = w.get()) {
      p->center.y += dy;
      // Each front wheel present overwrites the height, so the last one decides; with no front
      // wheel the earlier value stands.
      maxminWheel = p->center.y;
    }
  for (const auto& w : WColBack)
    if (PhysicsWheel* p = w.get()) p->center.y += dy;
}

void CarControllerTruck::CheckLiftTruck() {
  // Clamping first is what makes the exact comparisons below work, since a step rarely lands on a
  // bound. With bounds -0.2 and 0, a height of -0.21 becomes -0.2, so min_Bool turns false and
  // raising stops while max_Bool stays true.
  maxminWheel = Clamp(maxminWheel, minWheelCol, maxWheelCol);
  min_Bool = maxminWheel != minWheelCol;
  max_Bool = maxminWheel != maxWheelCol;
}

void CarControllerTruck::update() {
  SoundCar();
  UISpeedTractor::ShowSpeed(scene(), vehicleSpeed(*this), 0.f, 29.f);
  const KeyController* k = keyControllerScript.get();
  const Input* in = engine().input;
  // Pitch and gauge are already updated by now, so they keep running without keys or input.
  if (!k || !in) return;
  auto held = [in](KeyCode c) { return c != KeyCode::None && in->getKey(c); };
  auto down = [in](KeyCode c) { return c != KeyCode::None && in->getKeyDown(c); };
  auto up = [in](KeyCode c) { return c != KeyCode::None && in->getKeyUp(c); };
  SoundEmitter* sus = SoundSus ? SoundSus->getComponent<SoundEmitter>() : nullptr;

  if (down(k->beepSound) && keyHorn_Bool && sus) sus->playOneShot(horn, 1.f);

  // The direction is written after the step: the first step after a change of key still goes
  // the old way.
  if (held(k->uPTruckLift) && storUpTruck && min_Bool) {
    LiftTruck();
    liftTruck_Bool = true;
    CheckLiftTruck();
  }
  if (held(k->downTruckLift) && storUpTruck && max_Bool) {
    LiftTruck();
    liftTruck_Bool = false;
    CheckLiftTruck();
  }
  // The sounds follow the keys alone, also when a bound blocks the motion.
  if (down(k->uPTruckLift)) {
    if (sus) {
      sus->clip = suspension;
      sus->play();
      sus->loop = true;
    }
  } else if (up(k->uPTruckLift)) {
    if (sus) {
      sus->stop();
      sus->playOneShot(suspensionStop, 1.f);
    }
  }
  if (down(k->downTruckLift)) {
    if (sus) {
      sus->clip = suspension;
      sus->play();
      // Lowering plays the clip through once, where raising repeats it until the key is released.
      sus->loop = false;
    }
  } else if (up(k->downTruckLift)) {
    if (sus) {
      sus->stop();
      sus->playOneShot(suspensionStop, 1.f);
    }
  }
}

void CarControllerTruck::fixedUpdate() {
  const Input* in = engine().input;
  CarMove(in ? in->getAxis("Vertical") : 0.f, in ? in->getAxis("Horizontal") : 0.f);
  UpdateWheels();
}

}  // namespace og
