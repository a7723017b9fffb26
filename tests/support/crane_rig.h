#pragma once
// The smallest truck crane that shows the controller's rules: a turntable, a boom with four
// telescope sections, four outrigger corners, the panel's texts and indicators, the carrier's
// engine sound, and (with physics) a hook on a boom-tip body with a stow point.

#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/truck_crane/hook_crane.h"
#include "vehicles/truck_crane/info_panel_crane.h"
#include "controls/key_controller.h"
#include "vehicles/power_panel/on_off_truck_crane.h"
#include "vehicles/truck_crane/car_controller_crane.h"
#include "platform/audio/sound_emitter.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/collider.h"
#include "platform/render/line_strip.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/vehicle_rig.h"

namespace og::test {

// Bindings used by the crane tests.
inline constexpr KeyCode kSlewL = KeyCode::Q, kSlewR = KeyCode::E, kBoomUp = KeyCode::R, kBoomDown = KeyCode::F;
inline constexpr KeyCode kTele = KeyCode::T, kWinch = KeyCode::G, kOut = KeyCode::Period, kIn = KeyCode::Comma;
inline constexpr KeyCode kHookKey = KeyCode::U, kCargo = KeyCode::Return;
inline constexpr KeyCode kRackFL = KeyCode::Alpha1, kSupFL = KeyCode::Alpha5;

struct CraneRig : VehicleRig {
  KeyController* keys = nullptr;
  InfoPanelCrane* panel = nullptr;
  CraneController* crane = nullptr;
  CarControllerCrane* car = nullptr;
  ONOFFTruckCrane* power = nullptr;
  SoundEmitter* engineSound = nullptr;
  SceneObject* turntable = nullptr;
  SceneObject* boom = nullptr;
  SceneObject* sections[4] = {};
  SceneObject* racks[4] = {};
  SceneObject* supports[4] = {};
  SceneObject* hookObj = nullptr;
  RigidBody* hookBody = nullptr;
  SceneObject* stow = nullptr;
  SceneObject* dop = nullptr;
  Text* tRot = nullptr;
  Text* tPos1 = nullptr;
  Text* tPos2 = nullptr;
  Image* needle = nullptr;
  Image* ind1 = nullptr;
  Image* ind2 = nullptr;

  explicit CraneRig(bool withHook = false) {
    installAudio();
    scene->beginLoad();
    SceneObject& root = object("Crane");
    bindKeys(root);
    addPanel();
    SceneObject& carrier = addCarrier();
    power = &object("Power").addComponent<ONOFFTruckCrane>();
    addBoomAndOutriggers(carrier);
    addCrane(root);
    wirePower();
    if (withHook) addHook(carrier);
    scene->endLoad();
  }

  void workMode(bool on) { crane->onOffCrane_Bool = on; }
  float pitch() const { return engineSound->pitch; }

 private:
  void bindKeys(SceneObject& root) {
    keys = &root.addComponent<KeyController>();
    keys->rotationCraneLeft = kSlewL;
    keys->rotationCraneRight = kSlewR;
    keys->arrowUp = kBoomUp;
    keys->arrowDown = kBoomDown;
    keys->arrowForward_A = kOut;
    keys->arrowBack_B = kIn;
    keys->arrow_AB = kTele;
    keys->hookUp_A = kOut;
    keys->hookDown_B = kIn;
    keys->hook_AB = kWinch;
    keys->onOffHook = kHookKey;
    keys->cargoCapture = kCargo;
    keys->supportsFL_A = kOut;
    keys->supportsFL_B = kIn;
    keys->supportsFL_AB = kRackFL;
    keys->supportsLiftFL_A = kOut;
    keys->supportsLiftFL_B = kIn;
    keys->supportsLiftFL_AB = kSupFL;
  }

  void addPanel() {
    auto& ui = object("Panel");
    panel = &ui.addComponent<InfoPanelCrane>();
    auto text = [&](const char* n) { return &object(n, &ui).addComponent<Text>(); };
    auto image = [&](const char* n) { return &object(n, &ui).addComponent<Image>(); };
    tRot = text("Rot");
    tPos1 = text("Pos1");
    tPos2 = text("Pos2");
    needle = image("Needle");
    ind1 = image("Ind1");
    ind2 = image("Ind2");
    panel->textRotation = tRot;
    panel->textPosition1 = tPos1;
    panel->textPosition2 = tPos2;
    panel->panelCraneRot = needle;
    panel->panelArrowPos1 = ind1;
    panel->panelArrowPos2 = ind2;
    panel->speesRotation = 10.f;
    panel->speesArrowPos1 = 50.f;
    panel->speesArrowPos2 = 50.f;
    panel->arrowPos1 = 150.f;
    panel->arrowPos2 = 50.f;
  }

  SceneObject& addCarrier() {
    auto& carrier = object("Carrier");
    car = &carrier.addComponent<CarControllerCrane>();
    car->setEnabled(false);
    engineSound = &carrier.addComponent<SoundEmitter>();
    engineSound->playOnAwake = false;
    car->audioSourceCar = engineSound;
    return carrier;
  }

  void addBoomAndOutriggers(SceneObject& carrier) {
    turntable = &object("Turntable", &carrier);
    boom = &object("Boom", turntable);
    SceneObject* parent = boom;
    for (int i = 0; i < 4; ++i) {
      sections[i] = &object("Section", parent);
      parent = sections[i];
    }
    for (int i = 0; i < 4; ++i) {
      racks[i] = &object("Rack", &carrier);
      supports[i] = &object("Support", racks[i]);
    }
  }

  void addCrane(SceneObject& root) {
    crane = &root.addComponent<CraneController>();
    crane->keyControllerScript = keys;
    crane->InfoPanelCraneScript = panel;
    crane->carControllerCraneScript = car;
    crane->oNOFFTruckCraneScripr = power;
    crane->rotationCrane = turntable;
    crane->speedRotationCrane = 20.f;
    crane->arrow0 = boom;
    crane->minValueArrow0 = 0.f;
    crane->maxValueArrow0 = 70.f;
    crane->speedArrow0 = 10.f;
    for (auto* s : sections) crane->arrowFor.emplace_back(s);
    crane->forArrow_0 = crane->forArrow_1 = crane->forArrow_2 = crane->forArrow_3 = Vec3(0.f, 0.f, -2.f);
    crane->speedArrowFor = 1.f;
    crane->rackFL = racks[0];
    crane->rackFR = racks[1];
    crane->rackBL = racks[2];
    crane->rackBR = racks[3];
    crane->supportFL = supports[0];
    crane->supportFR = supports[1];
    crane->supportBL = supports[2];
    crane->supportBR = supports[3];
    crane->uPRackFL = crane->uPRackFR = crane->uPRackBL = crane->uPRackBR = Vec3(1.f, 0.f, 0.f);
    crane->forSupportFL = crane->forSupportFR = crane->forSupportBL = crane->forSupportBR = Vec3(0.f, -1.f, 0.f);
    crane->speedRack = 1.f;
    crane->speedSupport = 1.f;
    crane->limitHook = 1.f;
    crane->speedHoock = 1.f;
  }

  void wirePower() {
    power->craneControllerScript = crane;
    power->craneController = crane;
    power->carControllerCrane = car;
    power->InfoPanelCraneScript = panel;
    power->keyControllerScript = keys;
  }

  // A kinematic boom-tip body, a stow point on the carrier and a hook resting on it.
  void addHook(SceneObject& carrier) {
    auto& tip = object("Tip", sections[3]);
    tip.node().setLocalPosition(Vec3(0.f, 0.f, 0.f));
    auto& tipBody = tip.addComponent<RigidBody>();
    tipBody.isKinematic = true;
    stow = &object("Stow", &carrier);
    stow->node().setLocalPosition(Vec3(0.f, 1.f, 2.f));
    hookObj = &object("Hook");
    hookObj->setTag("Hook");
    hookObj->node().setPosition(Vec3(0.f, 1.f, 2.f));
    hookBody = &hookObj->addComponent<RigidBody>();
    hookBody->isKinematic = true;
    hookBody->mass = 50.f;
    hookObj->addComponent<SphereCollider>().radius = 0.3f;
    auto& hc = hookObj->addComponent<HookCrane>();
    hc.craneControllerScript = crane;
    dop = &object("DopCable");
    crane->arrowToHook = &tipBody;
    crane->hook = hookObj;
    crane->onHookPoint = stow;
    crane->hookCraneScript = &hc;
    crane->dopCable = dop;
  }
};

}  // namespace og::test
