/*
 * Ties text names to C++ component types, their data members and some of their methods, so that
 * content can refer to them by name. registerCommonVehicleComponents is the way in: it adds each
 * type to the registry it is given, using addCab and addRearArm for the longer lists. add returns
 * a builder, on which field binds a name to a member and op binds a name to a method. The names
 * are separate string literals, so renaming a C++ member does not rename its entry, and changing a
 * string breaks content that uses the old one.
 */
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
#include "vehicles/common/rear_arron.h"
#include "vehicles/common/ui_speed_tractor.h"

namespace og {

namespace {

// Of the cab's two types, only CamCabine has a field marked Required; the Cabin entries are all
// optional in that sense.
void addCab(Registry& r) {
  r.add<CamCabine>("CamCabine")
      .field("keyControllerScript", &CamCabine::keyControllerScript, Required)
      .field("cameraOrbitCarScript", &CamCabine::cameraOrbitCarScript)
      .field("cabina", &CamCabine::cabina)
      .field("distance", &CamCabine::distance);
  // Each door and window takes three entries: the part, its key and its angelFB value. The
  // spelling in the string is what content has to use, so it must stay as it is even where it
  // looks odd.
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


// All statements go through the one builder t, so the groups below extend a single RearArron
// entry. The stored joint angles and the held flags are left out: start fills the first, and the
// button methods own the second.
void addRearArm(Registry& r) {
  using T = RearArron;
  auto t = r.add<T>("RearArron");
  // Many of these members share a type, such as the KeyCode ones, so the compiler would accept a
  // name bound to the wrong key. Check the string against the member when copying a line.
  t.field("targetA_L", &T::targetA_L).field("targetB_R", &T::targetB_R).field("speed", &T::speed)
      .field("KeyFOR_L", &T::KeyFOR_L).field("KeyAB_L", &T::KeyAB_L).field("KeyBAK_L", &T::KeyBAK_L)
      .field("forwardPos_L", &T::forwardPos_L).field("rearPos_L", &T::rearPos_L)
      .field("KeyFOR_R", &T::KeyFOR_R).field("KeyAB_R", &T::KeyAB_R).field("KeyBAK_R", &T::KeyBAK_R)
      .field("forwardPos_R", &T::forwardPos_R).field("rearPos_R", &T::rearPos_R)
      .field("arrow0", &T::arrow0)
      .field("KeyFOR_Arrow", &T::KeyFOR_Arrow).field("KeyAB_Arrow", &T::KeyAB_Arrow).field("KeyBAK_Arrow", &T::KeyBAK_Arrow)
      .field("forwardPos_Arrow", &T::forwardPos_Arrow).field("rearPos_Arrow", &T::rearPos_Arrow)
      .field("speedRear_Arron", &T::speedRear_Arron);
  // The four joint groups have the same shape: part, three keys, speed, two limits and an axis.
  // The axis is an enum over int32_t, where 0 is X, 1 is Y and 2 is Z.
  t.field("Arrow1", &T::Arrow1)
      .field("KeyFOR_Arrow1", &T::KeyFOR_Arrow1).field("KeyAB_Arrow1", &T::KeyAB_Arrow1).field("KeyBAK_Arrow1", &T::KeyBAK_Arrow1)
      .field("speedRear_Arrow1", &T::speedRear_Arrow1).field("minValue_Arrow1", &T::minValue_Arrow1)
      .field("maxValue_Arrow1", &T::maxValue_Arrow1).field("myRotAxis_Arrow1", &T::myRotAxis_Arrow1);
  t.field("Arrow2", &T::Arrow2)
      .field("KeyFOR_Arrow2", &T::KeyFOR_Arrow2).field("KeyAB_Arrow2", &T::KeyAB_Arrow2).field("KeyBAK_Arrow2", &T::KeyBAK_Arrow2)
      .field("speedRear_Arrow2", &T::speedRear_Arrow2).field("minValue_Arrow2", &T::minValue_Arrow2)
      .field("maxValue_Arrow2", &T::maxValue_Arrow2).field("myRotAxis_Arrow2", &T::myRotAxis_Arrow2);
  t.field("Arrow3", &T::Arrow3)
      .field("KeyFOR_Arrow3", &T::KeyFOR_Arrow3).field("KeyAB_Arrow3", &T::KeyAB_Arrow3).field("KeyBAK_Arrow3", &T::KeyBAK_Arrow3)
      .field("speedRear_Arrow3", &T::speedRear_Arrow3).field("minValue_Arrow3", &T::minValue_Arrow3)
      .field("maxValue_Arrow3", &T::maxValue_Arrow3).field("myRotAxis_Arrow3", &T::myRotAxis_Arrow3);
  t.field("Arrow4", &T::Arrow4)
      .field("KeyFOR_Arrow4", &T::KeyFOR_Arrow4).field("KeyAB_Arrow4", &T::KeyAB_Arrow4).field("KeyBAK_Arrow4", &T::KeyBAK_Arrow4)
      .field("speedRear_Arrow4", &T::speedRear_Arrow4).field("minValue_Arrow4", &T::minValue_Arrow4)
      .field("maxValue_Arrow4", &T::maxValue_Arrow4).field("myRotAxis_Arrow4", &T::myRotAxis_Arrow4);
  // arrow5 has end positions like arrow0 instead of limits and an axis, because it slides and does
  // not turn.
  t.field("arrow5", &T::arrow5)
      .field("KeyFOR_Arrow5", &T::KeyFOR_Arrow5).field("KeyAB_Arrow5", &T::KeyAB_Arrow5).field("KeyBAK_Arrow5", &T::KeyBAK_Arrow5)
      .field("forwardPos_Arrow5", &T::forwardPos_Arrow5).field("rearPos_Arrow5", &T::rearPos_Arrow5)
      .field("speedRear_Arron5", &T::speedRear_Arron5);
  // The names alone do not pair the pistons; lateUpdate does that, so a new pair needs both fields
  // here and a call there. An audioF value set through this entry lasts only until start looks up
  // the emitter again.
  t.field("Piston1F", &T::Piston1F).field("Piston2F", &T::Piston2F).field("Piston1G", &T::Piston1G)
      .field("Piston2G", &T::Piston2G).field("Piston1B", &T::Piston1B).field("Piston2B", &T::Piston2B)
      .field("Piston1D", &T::Piston1D).field("Piston2D", &T::Piston2D).field("Piston1C", &T::Piston1C)
      .field("Piston2C", &T::Piston2C).field("Det1D", &T::Det1D).field("Det2D", &T::Det2D)
      .field("Det1C", &T::Det1C).field("Det2C", &T::Det2C).field("audioF", &T::audioF);
  // Each of these ops makes one step, scaled by the current frame time, so a lasting motion needs
  // a call in every frame. One Arrow1up at 30 degrees per second and 0.02 s asks for 0.6 degrees.
  t.op("RearliftupL", &T::RearliftupL).op("RearliftdowenL", &T::RearliftdowenL)
      .op("RearliftupR", &T::RearliftupR).op("RearliftdowenR", &T::RearliftdowenR)
      .op("Arrow0up", &T::Arrow0up).op("Arrow0dowen", &T::Arrow0dowen)
      .op("Arrow1up", &T::Arrow1up).op("Arrow1dowen", &T::Arrow1dowen)
      .op("Arrow2up", &T::Arrow2up).op("Arrow2dowen", &T::Arrow2dowen)
      .op("Arrow3up", &T::Arrow3up).op("Arrow3dowen", &T::Arrow3dowen)
      .op("Arrow4up", &T::Arrow4up).op("Arrow4dowen", &T::Arrow4dowen)
      .op("Arrow5up", &T::Arrow5up).op("Arrow5dowen", &T::Arrow5dowen);
  // These ops come in press and release pairs. One press keeps the motion going in update until
  // its partner is called: kepcebirac held for 50 frames of 0.02 s asks for 50 steps of 0.6, or 30
  // degrees, before the limits. The names do not follow one pattern (bomkokac is ended by
  // bombacdur), so take both from this list.
  t.op("arkakaldirbuton", &T::arkakaldirbuton).op("arkakaldirbutondur", &T::arkakaldirbutondur)
      .op("arkaindirbuton", &T::arkaindirbuton).op("arkaindirdurbuton", &T::arkaindirdurbuton)
      .op("kepcebirac", &T::kepcebirac).op("kepcebiracdur", &T::kepcebiracdur)
      .op("kepcekapats", &T::kepcekapats).op("kepcekapatdur", &T::kepcekapatdur)
      .op("arkakepcesabitsag", &T::arkakepcesabitsag).op("arkakepcesabitsagdur", &T::arkakepcesabitsagdur)
      .op("arkakepcesabirsol", &T::arkakepcesabirsol).op("arkakepcesabirsoldur", &T::arkakepcesabirsoldur)
      .op("bombirileriac", &T::bombirileriac).op("bombirileriacdur", &T::bombirileriacdur)
      .op("bombirgeriac", &T::bombirgeriac).op("bombirgeriacdur", &T::bombirgeriacdur)
      .op("bomikiileriac", &T::bomikiileriac).op("bomikiileriacdur", &T::bomikiileriacdur)
      .op("bomikigeriac", &T::bomikigeriac).op("bomikigeriacdur", &T::bomikigeriacdur)
      .op("bomkokac", &T::bomkokac).op("bombacdur", &T::bombacdur)
      .op("bomkokkapat", &T::bomkokkapat).op("bombkokkapatdur", &T::bombkokkapatdur)
      .op("arkabomacs", &T::arkabomacs).op("arkabomacdur", &T::arkabomacdur)
      .op("arkabomkapat", &T::arkabomkapat).op("arkabomkapatdur", &T::arkabomkapatdur);
}

}  // namespace

void registerCommonVehicleComponents(Registry& r) {
  {
    // The builder is handed to commonDrive, which other code can share; the braces keep this t
    // from reaching the registrations below.
    auto t = r.add<CarControllerEX>("CarControllerEX");
    commonDrive(t);
  }
  r.add<UISpeedTractor>("UISpeedTractor");
  // Only the two settings are bound. The remembered place and the recovery count stay internal to
  // the component.
  r.add<FallRecovery>("FallRecovery").field("lowestY", &FallRecovery::lowestY).field("sampleSeconds", &FallRecovery::sampleSeconds);
  addCab(r);
  // The wheel is Required because slip reads zero without it, and with the default onSlip no skid
  // would then start. skiding, skid and road are working state that update and startSkid
  // overwrite, not lasting settings.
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
  // A separate type from SkidMarks, since it sits on the mark's template and not on the wheel.
  r.add<SkidTrail>("SkidTrail")
      .field("spacing", &SkidTrail::spacing)
      .field("maxPoints", &SkidTrail::maxPoints)
      .field("lift", &SkidTrail::lift);
  // update rewrites movement.z and rotation in every frame, so values given for them last only
  // until then. The x and y of movement are never rewritten, so a value given there is applied in
  // every physics step.
  r.add<Movement>("Movement")
      .field("speed", &Movement::speed)
      .field("rotateSpeed", &Movement::rotateSpeed)
      .field("movement", &Movement::movement)
      .field("rotation", &Movement::rotation);
  addRearArm(r);
}

}  // namespace og
