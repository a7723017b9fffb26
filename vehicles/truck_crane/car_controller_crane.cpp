/*
 * Drives the crane carrier in fixed steps and runs its pitch, gauge and horn per frame.
 * fixedUpdate picks one of three paths, in this order: parked for work mode, parked on the jacks,
 * or driven from the input axes through CarMove. The wheel work goes to the same shared helpers
 * the towing truck uses.
 */
#include "vehicles/truck_crane/car_controller_crane.h"

#include <cmath>

#include "controls/key_controller.h"
#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/truck_crane/info_panel_crane.h"
#include "vehicles/common/ui_speed_tractor.h"
#include "vehicles/common/wheel_drive.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace og {

void CarControllerCrane::awake() { parkWheels(*this); }

void CarControllerCrane::start() { setupVehicle(*this); }

void CarControllerCrane::onDisable() { parkWheels(*this); }

void CarControllerCrane::SoundCar() { soundCarPitch(*this, time().deltaTime); }

void CarControllerCrane::CarMove(float accel, float steer) {
  const KeyController* k = keyControllerScript.get();
  // A missing key controller only drops the handbrake key; throttle and steering still reach the
  // wheels.
  const HandbrakeState hb = handbrakeState(engine().input, k ? k->handBrake : KeyCode::None);
  carMoveWheels(*this, accel, steer, hb.held, hb.released);
}

void CarControllerCrane::UpdateWheels() {
  poseWheels(*this, time().fixedDeltaTime);
  UISpeedTractor::ShowSpeed(scene(), vehicleSpeed(*this), 0.f, 29.f);
}

void CarControllerCrane::update() {
  SoundCar();
  UISpeedTractor::ShowSpeed(scene(), vehicleSpeed(*this), 0.f, 29.f);
  const KeyController* k = keyControllerScript.get();
  const Input* in = engine().input;
  // The horn needs keyHorn_Bool as well as the key, but not blockCarController, so it also sounds
  // in work mode.
  if (k && in && k->beepSound != KeyCode::None && in->getKeyDown(k->beepSound) && keyHorn_Bool)
    if (SceneObject* s = SoundSus.get())
      if (SoundEmitter* e = s->getComponent<SoundEmitter>()) e->playOneShot(horn, 1.f);
}

void CarControllerCrane::fixedUpdate() {
  if (!blockCarController) {
    // Crane work mode reads no driving input: the carrier stands parked.
    parkWheels(*this);
    return;
  }
  const Input* in = engine().input;
  const float accel = in ? in->getAxis("Vertical") : 0.f;
  // Without a crane controller the jacks are taken as up and the carrier drives normally.
  if (const CraneController* crane = craneControllerScript.get(); crane && crane->onJacks()) {
    // Driving off the jacks would drag the pads across the ground.
    parkWheels(*this);
    // The small threshold keeps a nearly resting axis from raising the message; 0.005 stays
    // silent, and -0.5 shows it since reverse counts too.
    if (std::abs(accel) > 0.01f)
      if (InfoPanelCrane* panel = crane->InfoPanelCraneScript.get()) panel->showMessage(kJacksDownMessage);
    // The wheel models are still posed while on the jacks, unlike in work mode, which returns
    // before this.
    UpdateWheels();
    return;
  }
  CarMove(accel, in ? in->getAxis("Horizontal") : 0.f);
  UpdateWheels();
}

}  // namespace og
