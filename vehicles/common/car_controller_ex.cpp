/*
 * Feeds the input axes and the Shift key to the shared wheel functions at the physics rate, then
 * poses the wheel models from the result.
 */
#include "vehicles/common/car_controller_ex.h"

#include "vehicles/common/wheel_drive.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace og {

void CarControllerEX::start() {
  if (SoundEmitter* s = audioSourceCar.get()) {
    s->pitch = startPitch;
    s->play();
  }
  setupVehicle(*this);
}

void CarControllerEX::SoundCar() { soundCarPitch(*this, time().deltaTime); }

void CarControllerEX::CarMove(float accel, float steer) {
  const Input* in = engine().input;
  const bool held = in && in->getKey(KeyCode::LeftShift);
  const bool released = in && in->getKeyUp(KeyCode::LeftShift);
  carMoveWheels(*this, accel, steer, held, released);
}

void CarControllerEX::UpdateWheels() { poseWheels(*this, time().fixedDeltaTime); }

void CarControllerEX::fixedUpdate() {
  const Input* in = engine().input;
  // Without an input device both axes count as zero, and the wheels are still driven and posed.
  CarMove(in ? in->getAxis("Vertical") : 0.f, in ? in->getAxis("Horizontal") : 0.f);
  UpdateWheels();
}

}  // namespace og
