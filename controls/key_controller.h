#pragma once
// The keyboard bindings of the vehicle levels: one key code per action, set in the scene.
// No behaviour of its own; every reader polls the binding it needs each frame, so a binding
// changed at run time takes effect on the next frame. An unset binding is KeyCode::None, which
// never reads as held, pressed or released.
//
// Header only on purpose: the driving and camera folders read these fields without linking
// the crane library (which itself links theirs).

#include "platform/core/component.h"
#include "platform/input/input.h"

namespace og {

class KeyController : public Component {
 public:
  KeyCode cameraOnMouse = KeyCode::None;    ///< pressed: free the cursor; released: mouse look again
  KeyCode cameraCraneA_B = KeyCode::None;   ///< outside camera <-> cab camera
  KeyCode beepSound = KeyCode::None;        ///< horn
  KeyCode handBrake = KeyCode::None;        ///< handbrake while held
  KeyCode headlinghts = KeyCode::None;      ///< headlights on/off
  KeyCode turning = KeyCode::None;          ///< turn indicators on/off
  // Truck
  KeyCode uPTruckLift = KeyCode::None;      ///< raise the truck body
  KeyCode downTruckLift = KeyCode::None;    ///< lower the truck body
  // Crane
  KeyCode rotationCraneLeft = KeyCode::None;   ///< slew to the operator's left (counter-clockwise from above)
  KeyCode rotationCraneRight = KeyCode::None;  ///< slew to the operator's right (clockwise from above)
  KeyCode arrowUp = KeyCode::None;             ///< boom up
  KeyCode arrowDown = KeyCode::None;           ///< boom down
  KeyCode arrowForward_A = KeyCode::None;      ///< telescope out (with arrow_AB)
  KeyCode arrowBack_B = KeyCode::None;         ///< telescope in (with arrow_AB)
  KeyCode arrow_AB = KeyCode::None;            ///< enables the telescope keys
  KeyCode hookUp_A = KeyCode::None;            ///< longer rope (with hook_AB)
  KeyCode hookDown_B = KeyCode::None;          ///< shorter rope (with hook_AB)
  KeyCode hook_AB = KeyCode::None;             ///< enables the winch keys
  KeyCode onOffHook = KeyCode::None;           ///< release or stow the hook
  KeyCode cargoCapture = KeyCode::None;        ///< attach or release the load in reach
  KeyCode rotationHookLeft = KeyCode::None;    ///< not read by anything
  KeyCode rotationHookRight = KeyCode::None;   ///< not read by anything
  // Tutning Off the Crane
  KeyCode onOffCrane = KeyCode::None;          ///< crane work mode on/off
  // Crane Lift (Supports): racks, per corner
  KeyCode supportsFL_A = KeyCode::None;
  KeyCode supportsFL_B = KeyCode::None;
  KeyCode supportsFL_AB = KeyCode::None;
  KeyCode supportsFR_A = KeyCode::None;
  KeyCode supportsFR_B = KeyCode::None;
  KeyCode supportsFR_AB = KeyCode::None;
  KeyCode supportsBL_A = KeyCode::None;
  KeyCode supportsBL_B = KeyCode::None;
  KeyCode supportsBL_AB = KeyCode::None;
  KeyCode supportsBR_A = KeyCode::None;
  KeyCode supportsBR_B = KeyCode::None;
  KeyCode supportsBR_AB = KeyCode::None;
  // Crane Lift (Up Down): supports, per corner
  KeyCode supportsLiftFL_A = KeyCode::None;
  KeyCode supportsLiftFL_B = KeyCode::None;
  KeyCode supportsLiftFL_AB = KeyCode::None;
  KeyCode supportsLiftFR_A = KeyCode::None;
  KeyCode supportsLiftFR_B = KeyCode::None;
  KeyCode supportsLiftFR_AB = KeyCode::None;
  KeyCode supportsLiftBL_A = KeyCode::None;
  KeyCode supportsLiftBL_B = KeyCode::None;
  KeyCode supportsLiftBL_AB = KeyCode::None;
  KeyCode supportsLiftBR_A = KeyCode::None;
  KeyCode supportsLiftBR_B = KeyCode::None;
  KeyCode supportsLiftBR_AB = KeyCode::None;
  // Trailer
  KeyCode joinTrailer = KeyCode::None;         ///< couple or uncouple the trailer
  KeyCode openTrailer = KeyCode::None;         ///< second trailer's covers

  /// Visits the 49 bindings in declaration order (registration, help overlay, tests).
  template <class V>
  static void bindings(V&& v) {
    v("cameraOnMouse", &KeyController::cameraOnMouse);
    v("cameraCraneA_B", &KeyController::cameraCraneA_B);
    v("beepSound", &KeyController::beepSound);
    v("handBrake", &KeyController::handBrake);
    v("headlinghts", &KeyController::headlinghts);
    v("turning", &KeyController::turning);
    v("uPTruckLift", &KeyController::uPTruckLift);
    v("downTruckLift", &KeyController::downTruckLift);
    v("rotationCraneLeft", &KeyController::rotationCraneLeft);
    v("rotationCraneRight", &KeyController::rotationCraneRight);
    v("arrowUp", &KeyController::arrowUp);
    v("arrowDown", &KeyController::arrowDown);
    v("arrowForward_A", &KeyController::arrowForward_A);
    v("arrowBack_B", &KeyController::arrowBack_B);
    v("arrow_AB", &KeyController::arrow_AB);
    v("hookUp_A", &KeyController::hookUp_A);
    v("hookDown_B", &KeyController::hookDown_B);
    v("hook_AB", &KeyController::hook_AB);
    v("onOffHook", &KeyController::onOffHook);
    v("cargoCapture", &KeyController::cargoCapture);
    v("rotationHookLeft", &KeyController::rotationHookLeft);
    v("rotationHookRight", &KeyController::rotationHookRight);
    v("onOffCrane", &KeyController::onOffCrane);
    v("supportsFL_A", &KeyController::supportsFL_A);
    v("supportsFL_B", &KeyController::supportsFL_B);
    v("supportsFL_AB", &KeyController::supportsFL_AB);
    v("supportsFR_A", &KeyController::supportsFR_A);
    v("supportsFR_B", &KeyController::supportsFR_B);
    v("supportsFR_AB", &KeyController::supportsFR_AB);
    v("supportsBL_A", &KeyController::supportsBL_A);
    v("supportsBL_B", &KeyController::supportsBL_B);
    v("supportsBL_AB", &KeyController::supportsBL_AB);
    v("supportsBR_A", &KeyController::supportsBR_A);
    v("supportsBR_B", &KeyController::supportsBR_B);
    v("supportsBR_AB", &KeyController::supportsBR_AB);
    v("supportsLiftFL_A", &KeyController::supportsLiftFL_A);
    v("supportsLiftFL_B", &KeyController::supportsLiftFL_B);
    v("supportsLiftFL_AB", &KeyController::supportsLiftFL_AB);
    v("supportsLiftFR_A", &KeyController::supportsLiftFR_A);
    v("supportsLiftFR_B", &KeyController::supportsLiftFR_B);
    v("supportsLiftFR_AB", &KeyController::supportsLiftFR_AB);
    v("supportsLiftBL_A", &KeyController::supportsLiftBL_A);
    v("supportsLiftBL_B", &KeyController::supportsLiftBL_B);
    v("supportsLiftBL_AB", &KeyController::supportsLiftBL_AB);
    v("supportsLiftBR_A", &KeyController::supportsLiftBR_A);
    v("supportsLiftBR_B", &KeyController::supportsLiftBR_B);
    v("supportsLiftBR_AB", &KeyController::supportsLiftBR_AB);
    v("joinTrailer", &KeyController::joinTrailer);
    v("openTrailer", &KeyController::openTrailer);
  }
};

}  // namespace og
