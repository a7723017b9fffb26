#include "vehicles/common/register.h"

#include "cameras/camera_orbit_car.h"
#include "controls/key_controller.h"
#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "vehicles/common/cabin.h"
#include "vehicles/common/cam_cabine.h"
#include "vehicles/common/car_controller_ex.h"
#include "vehicles/common/drive_fields.h"
#include "vehicles/common/fall_recovery.h"
#include "vehicles/common/movement.h"
#include "vehicles/common/skid_marks.h"
#include "vehicles/common/ui_speed_tractor.h"

namespace og {

namespace {

void addCab(Registry& r) {
  r.add<CamCabine>("CamCabine")
      .field("keyControllerScript", &CamCabine::keyControllerScript, Required)
      .field("cameraOrbitCarScript", &CamCabine::cameraOrbitCarScript)
      .field("cabina", &CamCabine::cabina)
      .field("distance", &CamCabine::distance);
  r.add<Cabin>("Cabin")
      .field("Door_Left", &Cabin::Door_Left)
      .field("keyLeftDoor", &Cabin::keyLeftDoor)
      .field("angelFB_LeftDoor", &Cabin::angelFB_LeftDoor)
      .field("Door_Right", &Cabin::Door_Right)
      .field("keyRightDoor", &Cabin::keyRightDoor)
      .field("angelFB_RightDoor", &Cabin::angelFB_RightDoor)
      .field("Window_Left", &Cabin::Window_Left)
      .field("keyLeftWindow", &Cabin::keyLeftWindow)
      .field("angelFB_LeftWindow", &Cabin::angelFB_LeftWindow)
      .field("Window_Right", &Cabin::Window_Right)
      .field("keyRightWindow", &Cabin::keyRightWindow)
      .field("angelFB_RightWindow", &Cabin::angelFB_RightWindow)
      .field("doorS", &Cabin::doorS);
}

}  // namespace

void registerCommonVehicleComponents(Registry& r) {
  {
    auto t = r.add<CarControllerEX>("CarControllerEX");
    commonDrive(t);
  }
  r.add<UISpeedTractor>("UISpeedTractor");
  r.add<FallRecovery>("FallRecovery").field("lowestY", &FallRecovery::lowestY).field("sampleSeconds", &FallRecovery::sampleSeconds);
  addCab(r);
  r.add<SkidMarks>("SkidMarks")
      .field("CorrespondingCollider", &SkidMarks::CorrespondingCollider, Required)
      .field("skidMarkPrefab", &SkidMarks::skidMarkPrefab)
      .field("onSlip", &SkidMarks::onSlip)
      .field("offSlip", &SkidMarks::offSlip)
      .field("debug", &SkidMarks::debug)
      .field("skiding", &SkidMarks::skiding)
      .field("skid", &SkidMarks::skid)
      .field("road", &SkidMarks::road)
      .field("roadFX", &SkidMarks::roadFX)
      .field("maxMarks", &SkidMarks::maxMarks);
  r.add<SkidTrail>("SkidTrail")
      .field("spacing", &SkidTrail::spacing)
      .field("maxPoints", &SkidTrail::maxPoints)
      .field("lift", &SkidTrail::lift);
  r.add<Movement>("Movement")
      .field("speed", &Movement::speed)
      .field("rotateSpeed", &Movement::rotateSpeed)
      .field("movement", &Movement::movement)
      .field("rotation", &Movement::rotation);
}

}  // namespace og
