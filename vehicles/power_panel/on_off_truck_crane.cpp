/*
 * Runs the power panel of a level with two vehicles, letting one engine run at a time. update()
 * turns key presses into toggles of the cab camera, headlights, indicators and crane work mode,
 * while StartTruck and StartCrane switch the engines. The engine flags they set decide which lamps
 * light, which running sound plays and whether indicators or the second trailer are available. Two
 * named routines carry the timed parts: the delayed running sound and the blinking. Most Bool
 * flags read as "the next action switches on", so true usually means off.
 */
#include "vehicles/power_panel/on_off_truck_crane.h"

#include <cstdint>

#include "cameras/camera_orbit_car.h"
#include "missions/camera_manager.h"
#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/truck_crane/info_panel_crane.h"
#include "controls/key_controller.h"
#include "vehicles/truck_crane/car_controller_crane.h"
#include "vehicles/tow_truck/car_controller_truck.h"
#include "vehicles/trailer/trailer.h"
#include "platform/core/engine.h"
#include "platform/audio/sound_emitter.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace og {

namespace {
constexpr Vec4 kIconLit{1.f, 1.f, 1.f, 1.f};
constexpr Vec4 kIconDim{1.f, 1.f, 1.f, 50.f / 255.f};
constexpr float kStartDelaySeconds = 0.5f;
// Time between blink steps; a full on and off cycle takes 0.7 seconds.
constexpr float kBlinkHalfPeriod = 0.35f;
constexpr float kCraneModePitch = 0.75f;

void setIcon(const Ref<Image>& i, Vec4 c) {
  if (i) i->color = c;
}
void setCameraEnabled(const Ref<Camera>& c, bool on) {
  if (c) c->setEnabled(on);
}
void setBoxCollider(const Ref<SceneObject>& o, bool on) {
  if (o)
    if (BoxCollider* b = o->getComponent<BoxCollider>()) b->setEnabled(on);
}
}  // namespace

// Start and stop one-shots and the indicator ticking all share this emitter. The result is null
// without a camera or an emitter on its object, so callers check it.
SoundEmitter* ONOFFTruckCrane::cameraEmitter() const {
  Camera* c = cameraCranTruck.get();
  return c ? c->object().getComponent<SoundEmitter>() : nullptr;
}

// `count` caps how many lamps from the front of the list are switched: headlight calls pass 2, so
// a list of four has its last two left alone. Indicator calls use the default and reach the whole
// list.
void ONOFFTruckCrane::setLamps(const std::vector<Ref<Light>>& lamps, bool on, size_t count) {
  for (size_t i = 0; i < lamps.size() && i < count; ++i)
    if (Light* l = lamps[i].get()) l->setEnabled(on);
}

void ONOFFTruckCrane::setEmission(const std::string& material, bool on) {
  if (material.empty()) return;
  if (auto m = findMaterial(engine(), material)) {
    if (on) m->enableKeyword("_EMISSION");
    else m->disableKeyword("_EMISSION");
  }
}

void ONOFFTruckCrane::update() {
  const KeyController* k = keyControllerScript.get();
  const Input* in = engine().input;
  if (!k || !in) return;
  // An unassigned key is KeyCode::None and must not count as a press.
  auto down = [in](KeyCode c) { return c != KeyCode::None && in->getKeyDown(c); };

  // 1. Camera: the cab can be entered only while the truck's engine is off, always left. The
  // camera switcher may have changed the view since the last press: the press works on what
  // is on screen.
  if (const Camera* cab = camCabine.get(); cab && down(k->cameraCraneA_B)) onCameraCabine_Bool = !cab->enabled();
  // Through the camera switcher when there is one, so that whatever camera it shows gives way.
  auto swapTo = [this](const Ref<Camera>& on, const Ref<Camera>& off) {
    // A true result means the switcher has handled the change; otherwise the two cameras are
    // swapped directly below.
    if (CameraManager* m = cameraManagerScript.get(); m && m->ShowCamera(on.get())) return;
    setCameraEnabled(off, false);
    setCameraEnabled(on, true);
  };
  // Each key is handled as an if / else-if pair, so one press runs one branch even though that
  // branch flips the flag the other one tests. With the truck running and the vehicle camera on
  // screen, neither branch applies and the press does nothing.
  if (down(k->cameraCraneA_B) && onCameraCabine_Bool && onBlockTruck_Bool) {
    swapTo(camCabine, cameraCranTruck);
    onCameraCabine_Bool = false;
  } else if (down(k->cameraCraneA_B) && !onCameraCabine_Bool) {
    swapTo(cameraCranTruck, camCabine);
    onCameraCabine_Bool = true;
  }
  // 2. Headlights: the flag flips even when nothing lights up.
  if (down(k->headlinghts) && keyHeadlights_Bool) {
    HeadlightsON();
    keyHeadlights_Bool = false;
  } else if (down(k->headlinghts) && !keyHeadlights_Bool) {
    HeadlightsOFF();
    keyHeadlights_Bool = true;
  }
  // 3. Indicators.
  if (down(k->turning) && keyTurnIndicator_Bool && turnIndicatorIE_Start_Bool) {
    startRoutine("TurnIndicatorIE", TurnIndicatorIE());
    if (SoundEmitter* e = cameraEmitter()) {
      e->clip = turnIndicatorSound;
      e->play();
    }
    keyTurnIndicator_Bool = false;
  } else if (down(k->turning) && !keyTurnIndicator_Bool) {
    // The routine may be stopped in its lit phase, so the lamps of both vehicles are put out here.
    stopRoutine("TurnIndicatorIE");
    setIcon(turnIndicatorImage, kIconDim);
    if (SoundEmitter* e = cameraEmitter()) e->stop();
    setLamps(turnIndicatorTruck, false);
    setLamps(turnIndicatorCrane, false);
    keyTurnIndicator_Bool = true;
  }
  // 4. Crane work mode: only with the crane running and the hook stowed.
  if (down(k->onOffCrane) && !startCrane_Bool && checkOoOffCraneTruck) {
    if (keyOnCrane_Bool) vincaktif();
    else vinckapali();
  }
}

// Both crane references get the flag, as either may be unset. The lower minPitch lets the engine
// sound settle at 0.75 instead of 1 when there is no throttle.
void ONOFFTruckCrane::vincaktif() {
  if (craneControllerScript) craneControllerScript->onOffCrane_Bool = true;
  if (carControllerCrane) {
    carControllerCrane->blockCarController = false;
    carControllerCrane->minPitch = kCraneModePitch;
  }
  if (craneController) craneController->onOffCrane_Bool = true;
  if (InfoPanelCraneScript) InfoPanelCraneScript->StartCraneText();
  keyOnCrane_Bool = false;
}

// Counterpart of vincaktif, also called by StartCrane when the engine stops in work mode. It sets
// minPitch to a fixed 1 rather than to a remembered value.
void ONOFFTruckCrane::vinckapali() {
  if (craneControllerScript) craneControllerScript->onOffCrane_Bool = false;
  if (carControllerCrane) {
    carControllerCrane->blockCarController = true;
    carControllerCrane->minPitch = 1.f;
  }
  if (craneController) craneController->onOffCrane_Bool = false;
  if (InfoPanelCraneScript) InfoPanelCraneScript->StartCraneText();
  keyOnCrane_Bool = true;
}

// Only sets the flag: with the hook stowed, it stays as it was.
void ONOFFTruckCrane::CheckONHook() {
  if (craneControllerScript && !craneControllerScript->onHook_Bool) craneControllerScript->onOffCrane_Bool = true;
}

// The startEngineIE_Sound flags mean "engine running", so only the running vehicle lights up. With
// both engines off nothing changes, the icon included.
void ONOFFTruckCrane::HeadlightsON() {
  if (startEngineIE_Sound_Truck) {
    setLamps(headlights_Truck, true, 2);
    setEmission(materialTruck, true);
    setIcon(headlightsImage, kIconLit);
  }
  if (startEngineIE_Sound_Crane) {
    setLamps(headlights_Crane, true, 2);
    setEmission(materialCrane, true);
    setIcon(headlightsImage, kIconLit);
  }
}

// Clears both vehicles without asking which engine runs, because the one that was lit may have
// been stopped since.
void ONOFFTruckCrane::HeadlightsOFF() {
  setLamps(headlights_Truck, false, 2);
  setLamps(headlights_Crane, false, 2);
  setEmission(materialTruck, false);
  setEmission(materialCrane, false);
  setIcon(headlightsImage, kIconDim);
}

void ONOFFTruckCrane::StartTruck() {
  if (startTruck_Bool) {
    if (!onBlockCrane_Bool) return;  // the crane runs: one engine at a time
    // The routine reads the running flag only after its delay, so setting that flag on the next
    // line is early enough.
    startRoutine("StartEngineIE", StartEngineIE());
    startEngineIE_Sound_Truck = true;
    // While this is false StartCrane refuses to start, and the cab camera cannot be entered.
    onBlockTruck_Bool = false;
    if (carControllerTruck) carControllerTruck->setEnabled(true);
    setBoxCollider(com1, true);
    if (carControllerTruck) carControllerTruck->keyHorn_Bool = true;
    startTruck_Bool = false;
    if (cameraOrbitCarScript) cameraOrbitCarScript->cameraCraneTruck = true;
    if (cameraManagerScript && carControllerTruck) cameraManagerScript->SetVehicle(&carControllerTruck->object());
    turnIndicatorIE_Start_Bool = true;
  } else {
    // A start still waiting to play its running sound must not outlive the engine: it would
    // disarm the next start.
    stopRoutine("StartEngineIE");
    if (carControllerTruck) carControllerTruck->setEnabled(false);
    startEngineIE_Sound_Truck = false;
    // Re-arms the start sequence. StartEngineIE disarms itself once it has played, so without this
    // the next start would be silent.
    startEngineIE_Bool = true;
    setBoxCollider(com1, false);
    if (sound_Truck) sound_Truck->stop();
    if (SoundEmitter* e = cameraEmitter()) e->playOneShot(stopEngine, 1.f);
    onBlockTruck_Bool = true;
    if (carControllerTruck) carControllerTruck->keyHorn_Bool = false;
    startTruck_Bool = true;
    turnIndicatorIE_Start_Bool = false;
  }
}

// Mirrors StartTruck, with the crane's info panel, hook and work mode added. The refusal comes
// before any flag changes, so a blocked press leaves everything as it was.
void ONOFFTruckCrane::StartCrane() {
  if (startCrane_Bool) {
    if (!onBlockTruck_Bool) return;
    startRoutine("StartEngineIE", StartEngineIE());
    startEngineIE_Sound_Crane = true;
    onBlockCrane_Bool = false;
    if (carControllerCrane) {
      carControllerCrane->setEnabled(true);
      carControllerCrane->keyHorn_Bool = true;
    }
    turnIndicatorIE_Start_Bool = true;
    if (cameraOrbitCarScript) cameraOrbitCarScript->cameraCraneTruck = false;
    if (cameraManagerScript && carControllerCrane) cameraManagerScript->SetVehicle(&carControllerCrane->object());
    if (InfoPanelCraneScript) {
      InfoPanelCraneScript->PanelCrane();
      InfoPanelCraneScript->IconPanelCrane();
    }
    // Same rule as CheckONHook, applied at start for a hook that is already unstowed.
    if (craneControllerScript && !craneControllerScript->onHook_Bool) craneControllerScript->onOffCrane_Bool = true;
    startCrane_Bool = false;
  } else {
    stopRoutine("StartEngineIE");
    if (carControllerCrane) carControllerCrane->setEnabled(false);
    startEngineIE_Sound_Crane = false;
    startEngineIE_Bool = true;
    if (sound_Crane) sound_Crane->stop();
    if (SoundEmitter* e = cameraEmitter()) e->playOneShot(stopEngine, 1.f);
    onBlockCrane_Bool = true;
    if (carControllerCrane) carControllerCrane->keyHorn_Bool = false;
    turnIndicatorIE_Start_Bool = false;
    // Without the engine there is no work mode: leave it whole, letter and carrier included,
    // so driving is not left blocked with nothing on screen saying why.
    if (!keyOnCrane_Bool) vinckapali();
    if (craneController) craneController->onOffCrane_Bool = false;
    if (InfoPanelCraneScript) {
      InfoPanelCraneScript->PanelCrane();
      InfoPanelCraneScript->IconPanelCrane();
    }
    startCrane_Bool = true;
  }
}

// Shared by both engines. After a truck start, the start clip plays, half a second passes, then
// sound_Truck plays because only its running flag is set. Stopping an engine cancels the wait by
// the routine's name.
Routine ONOFFTruckCrane::StartEngineIE() {
  if (!startEngineIE_Bool) co_return;
  if (SoundEmitter* e = cameraEmitter()) e->playOneShot(startEngine, 1.f);
  co_await seconds(kStartDelaySeconds);
  if (startEngineIE_Sound_Truck && sound_Truck) sound_Truck->play();
  if (startEngineIE_Sound_Crane && sound_Crane) sound_Crane->play();
  startEngineIE_Bool = false;
}

// Never ends by itself; update() stops it by name when the indicators are switched off.
Routine ONOFFTruckCrane::TurnIndicatorIE() {
  for (;;) {
    TurnIndicatorIEOn();
    co_await seconds(kBlinkHalfPeriod);
  }
}

void ONOFFTruckCrane::TurnIndicatorIEOn() {
  if (turnIndicatorIE_Bool) {
    setIcon(turnIndicatorImage, kIconDim);
    // The running flags are read at each step, so the lamps follow whichever engine runs now. The
    // other phase puts out both sets, so a vehicle stopped while lit goes dark at the next step.
    if (startEngineIE_Sound_Truck) setLamps(turnIndicatorTruck, true);
    if (startEngineIE_Sound_Crane) setLamps(turnIndicatorCrane, true);
    turnIndicatorIE_Bool = false;
  } else {
    setIcon(turnIndicatorImage, kIconLit);
    setLamps(turnIndicatorTruck, false);
    setLamps(turnIndicatorCrane, false);
    turnIndicatorIE_Bool = true;
  }
}

void ONOFFTruckCrane::OnTrailer2() {
  auto setActive = [](const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
  };
  if (OnTrailer2_Bool) {
    // Only one trailer at a time on the truck: the first must be uncoupled.
    const Trailer* first = trailerTruck.get();
    // Bringing the trailer in needs the truck running and a first trailer whose
    // key_joinTrailer_Bool is set; a missing first trailer also refuses. The flag is not flipped
    // on refusal, so the next call tries again.
    if (startTruck_Bool || !first || !first->key_joinTrailer_Bool) return;
    setActive(dop1, false);
    setActive(dop2, false);
    setActive(trailer2, true);
    OnTrailer2_Bool = false;
  } else {
    // Taking it out has no condition and works with the engine off.
    setActive(dop1, true);
    setActive(dop2, true);
    setActive(trailer2, false);
    OnTrailer2_Bool = true;
  }
}

void ONOFFTruckCrane::OnImageOnTraile() {
  auto setShown = [this](bool on) {
    if (Image* i = trailer2Image.get()) i->setEnabled(on);
    if (Image* i = iconFrame.get()) i->setEnabled(on);
    if (Text* t = trailer2Label.get()) t->setEnabled(on);
  };
  if (OnImageOnTraile2) {
    // Showing the button needs the truck running, while hiding it is allowed at any time.
    if (startTruck_Bool) return;
    setShown(true);
    OnImageOnTraile2 = false;
  } else {
    setShown(false);
    OnImageOnTraile2 = true;
  }
}

}  // namespace og
