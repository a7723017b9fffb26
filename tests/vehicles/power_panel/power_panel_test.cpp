/*
 * Drives the power panel through its public calls and its keys, then checks what it switches:
 * engines, sounds, crane work mode, indicators, headlights and cameras. PowerRig adds the parts
 * the panel acts on to the CraneRig scene, and each test builds its own rig, so nothing carries
 * over between tests. StartTruck and StartCrane are toggles: the same call starts and stops an
 * engine. Several panel flags read inverted: startTruck_Bool, startCrane_Bool and keyOnCrane_Bool
 * are true while the thing is off. Presses of the same key are separated by a frame without it, so
 * that the second counts as a new press.
 */
#include <gtest/gtest.h>

#include "cameras/camera_orbit_car.h"
#include "missions/camera_manager.h"
#include "tests/support/crane_rig.h"
#include "vehicles/tow_truck/car_controller_truck.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace og::test {
namespace {

constexpr KeyCode kCamKey = KeyCode::C, kLights = KeyCode::L, kBlink = KeyCode::K, kMode = KeyCode::V;

struct PowerRig : CraneRig {
  CarControllerTruck* truck = nullptr;
  SoundEmitter* truckSound = nullptr;
  SoundEmitter* craneSound = nullptr;
  SoundEmitter* panelSound = nullptr;
  Camera* outside = nullptr;
  Camera* cab = nullptr;
  CameraOrbitCar* orbit = nullptr;
  Light* lampTruck = nullptr;
  Light* lampCrane = nullptr;
  Light* headCrane[2] = {};
  Image* blinkIcon = nullptr;
  Image* lightIcon = nullptr;

  // The references are set between beginLoad and endLoad, and one frame runs before a test gets
  // the rig. The truck controller, cab camera and lamps start disabled, so a later enabled() shows
  // that the panel switched them on.
  PowerRig() {
    scene->beginLoad();
    keys->cameraCraneA_B = kCamKey;
    keys->headlinghts = kLights;
    keys->turning = kBlink;
    keys->onOffCrane = kMode;
    auto& truckObj = object("Truck");
    truck = &truckObj.addComponent<CarControllerTruck>();
    truck->setEnabled(false);
    // With playOnAwake off, an emitter that is playing was started by the code under test and not
    // by loading the scene.
    auto quiet = [](SceneObject& o) {
      auto& e = o.addComponent<SoundEmitter>();
      e.playOnAwake = false;
      return &e;
    };
    truckSound = quiet(object("TruckEngine"));
    craneSound = quiet(object("CraneEngine"));
    // The object names of the cameras matter: the switcher tests list these same strings in
    // camerasName.
    auto& camObj = object("Camera-4-Orbit");
    outside = &camObj.addComponent<Camera>();
    // The outside camera's object carries the panel's own sound and the orbit script as well,
    // apart from the two engine emitters that hold the looping clips.
    panelSound = quiet(camObj);
    orbit = &camObj.addComponent<CameraOrbitCar>();
    cab = &object("CabCamera").addComponent<Camera>();
    cab->setEnabled(false);
    lampTruck = &object("LampT").addComponent<Light>();
    lampCrane = &object("LampC").addComponent<Light>();
    headCrane[0] = &object("HeadC0").addComponent<Light>();
    headCrane[1] = &object("HeadC1").addComponent<Light>();
    for (Light* l : {lampTruck, lampCrane, headCrane[0], headCrane[1]}) l->setEnabled(false);
    blinkIcon = &object("BlinkIcon").addComponent<Image>();
    lightIcon = &object("LightIcon").addComponent<Image>();

    power->carControllerTruck = truck;
    power->sound_Truck = truckSound;
    power->sound_Crane = craneSound;
    power->cameraCranTruck = outside;
    power->camCabine = cab;
    power->cameraOrbitCarScript = orbit;
    power->turnIndicatorTruck = {lampTruck};
    power->turnIndicatorCrane = {lampCrane};
    power->headlights_Crane = {headCrane[0], headCrane[1]};
    power->turnIndicatorImage = blinkIcon;
    power->headlightsImage = lightIcon;
    power->startEngine = "engine_start";
    power->stopEngine = "engine_stop";
    truckSound->clip = craneSound->clip = "engine_diesel";
    // Looping keeps isPlaying() true once the running sound has begun, so a test may look at it
    // several frames later.
    truckSound->loop = craneSound->loop = true;
    scene->endLoad();
    frame();
  }
};

// Walks both interlocks: truck on, crane refused, truck off, crane on, truck refused, crane off. A
// refused call has to leave the flag of its own engine at true (stopped), or the next call would
// count as a stop.
TEST(PowerPanel, OneEngineAtATime) {
  PowerRig r;
  r.power->StartTruck();
  EXPECT_TRUE(r.truck->enabled());
  EXPECT_FALSE(r.power->startTruck_Bool);
  EXPECT_TRUE(r.orbit->cameraCraneTruck);
  r.power->StartCrane();  // refused while the truck runs
  EXPECT_TRUE(r.power->startCrane_Bool);
  EXPECT_FALSE(r.car->enabled());
  r.power->StartTruck();
  EXPECT_FALSE(r.truck->enabled());
  r.power->StartCrane();
  EXPECT_TRUE(r.car->enabled());
  EXPECT_TRUE(r.car->keyHorn_Bool);
  EXPECT_FALSE(r.orbit->cameraCraneTruck);
  EXPECT_TRUE(r.tRot->enabled()) << "crane start shows the panel";
  r.power->StartTruck();
  EXPECT_TRUE(r.power->startTruck_Bool);
  r.power->StartCrane();
  EXPECT_FALSE(r.car->enabled());
  EXPECT_FALSE(r.car->keyHorn_Bool);
  EXPECT_FALSE(r.tRot->enabled());
}

TEST(PowerPanel, RunningSoundStartsHalfASecondAfterTheStartClip) {
  PowerRig r;
  r.power->StartCrane();
  EXPECT_FALSE(r.craneSound->isPlaying());
  r.frames(20);  // 0.4 s
  EXPECT_FALSE(r.craneSound->isPlaying());
  r.frames(6);
  EXPECT_TRUE(r.craneSound->isPlaying());
  EXPECT_FALSE(r.power->startEngineIE_Bool);
}

// The first start would sound at 0.5 s, but the stop comes at 0.1 s. The 30 frames after it run to
// 0.7 s, well past that moment, so a delayed start that ignored the stop would be heard here.
TEST(PowerPanel, QuickStopDoesNotSilenceTheNextStart) {
  PowerRig r;
  r.power->StartCrane();
  r.frames(5);
  r.power->StartCrane();  // stopped within half a second
  r.frames(30);
  EXPECT_TRUE(r.power->startEngineIE_Bool) << "the pending start must not disarm the next one";
  EXPECT_FALSE(r.craneSound->isPlaying());
  r.power->StartCrane();
  r.frames(30);
  EXPECT_TRUE(r.craneSound->isPlaying());
}

// Tries the key with each condition missing in turn, then with both met. blockCarController reads
// inverted: false holds the carrier still in work mode, true lets it drive. The engine's lowest
// pitch goes along with the mode, 0.75 in work mode and 1 outside it.
TEST(PowerPanel, CraneModeKeyNeedsRunningCraneAndStowedHook) {
  PowerRig r;
  r.frame({kMode});
  EXPECT_FALSE(r.crane->onOffCrane_Bool) << "crane engine off";
  r.frame();
  r.power->StartCrane();
  r.power->checkOoOffCraneTruck = false;
  r.frame({kMode});
  EXPECT_FALSE(r.crane->onOffCrane_Bool) << "hook not stowed";
  r.frame();
  r.power->checkOoOffCraneTruck = true;
  r.frame({kMode});
  EXPECT_TRUE(r.crane->onOffCrane_Bool);
  EXPECT_FALSE(r.car->blockCarController);
  EXPECT_FLOAT_EQ(r.car->minPitch, 0.75f);
  r.frame();
  r.frame({kMode});
  EXPECT_FALSE(r.crane->onOffCrane_Bool);
  EXPECT_TRUE(r.car->blockCarController);
  EXPECT_FLOAT_EQ(r.car->minPitch, 1.f);
}

TEST(PowerPanel, StoppingTheCraneEngineLeavesWorkMode) {
  PowerRig r;
  r.power->StartCrane();
  r.frame({kMode});
  ASSERT_FALSE(r.power->keyOnCrane_Bool);
  // Releases the mode key, so that the press after the restart is a fresh one.
  r.frame();
  r.power->StartCrane();  // engine off while in work mode
  EXPECT_TRUE(r.power->keyOnCrane_Bool) << "work mode is off";
  EXPECT_FALSE(r.crane->onOffCrane_Bool);
  EXPECT_TRUE(r.car->blockCarController) << "driving is not left blocked";
  EXPECT_FLOAT_EQ(r.car->minPitch, 1.f);
  // After a restart one press enters work mode again, as it did the first time.
  r.power->StartCrane();
  r.frame({kMode});
  EXPECT_TRUE(r.crane->onOffCrane_Bool);
  EXPECT_FALSE(r.car->blockCarController);
}

// Lamps and icon alternate: the icon's alpha is 50/255 while the lamps are lit and 1 while they
// are dark. Stopping in the dark half keeps the phase, so the restart begins with the lit half at
// once.
TEST(PowerPanel, IndicatorsBlinkForTheRunningVehicleAndResumeTheirPhase) {
  PowerRig r;
  r.frame({kBlink});
  EXPECT_TRUE(r.power->keyTurnIndicator_Bool) << "no engine runs";
  r.frame();
  r.power->StartCrane();
  r.frame({kBlink});
  EXPECT_TRUE(r.lampCrane->enabled());
  EXPECT_FALSE(r.lampTruck->enabled());
  EXPECT_EQ(r.blinkIcon->color.a, 50.f / 255.f) << "icon dim while lamps lit";
  r.frames(18);  // 0.36 s: the dark half
  EXPECT_FALSE(r.lampCrane->enabled());
  EXPECT_EQ(r.blinkIcon->color.a, 1.f);
  r.frame();
  r.frame({kBlink});  // stop in the dark half
  EXPECT_FALSE(r.lampCrane->enabled());
  r.frame();
  r.frame({kBlink});  // restart: the next step lights the lamps
  EXPECT_TRUE(r.lampCrane->enabled());
}

// The flag toggles on each press, whether or not an engine runs. Press one, engine off, makes it
// false with no lamp lit; press two, crane running, only brings it back to true; press three makes
// it false again and lights both crane headlights.
TEST(PowerPanel, HeadlightKeyFlipsEvenWithNothingToLight) {
  PowerRig r;
  r.frame({kLights});
  EXPECT_FALSE(r.power->keyHeadlights_Bool);
  EXPECT_FALSE(r.headCrane[0]->enabled());
  r.frame();
  r.power->StartCrane();
  r.frame({kLights});  // this press turns them off
  EXPECT_TRUE(r.power->keyHeadlights_Bool);
  r.frame();
  r.frame({kLights});
  EXPECT_TRUE(r.headCrane[0]->enabled());
  EXPECT_TRUE(r.headCrane[1]->enabled());
}

// Entering the cab depends on the truck being off, while leaving does not: the last press comes
// with the truck running again and still returns to the outside camera.
TEST(PowerPanel, CabCameraOnlyWithTheTruckOffButAlwaysLeft) {
  PowerRig r;
  r.power->StartTruck();
  r.frame({kCamKey});
  EXPECT_TRUE(r.outside->enabled());
  r.frame();
  r.power->StartTruck();
  r.frame({kCamKey});
  EXPECT_FALSE(r.outside->enabled());
  EXPECT_TRUE(r.cab->enabled());
  r.frame();
  r.power->StartTruck();
  r.frame({kCamKey});
  EXPECT_TRUE(r.outside->enabled());
  EXPECT_FALSE(r.cab->enabled());
}

// The two cameras are switched here behind the panel's back. The key has to go by which camera is
// really enabled, since going by the panel's own record would ask for the cab that is already
// showing.
TEST(PowerPanel, TheCameraKeyLeavesACabTheCameraSwitcherOpened) {
  PowerRig r;
  r.frame();
  // The switcher shows the cab while the panel still thinks the outside camera is on.
  r.outside->setEnabled(false);
  r.cab->setEnabled(true);
  r.frame({kCamKey});
  EXPECT_TRUE(r.outside->enabled());
  EXPECT_FALSE(r.cab->enabled());
  r.frame();
  r.frame({kCamKey});
  EXPECT_TRUE(r.cab->enabled()) << "the next press enters the cab again, the truck being off";
}

TEST(PowerPanel, TheCameraSwitcherFollowsTheTruckThatIsStarted) {
  PowerRig r;
  r.scene->beginLoad();
  Camera* chase = &r.object("ChaseTruck").addComponent<Camera>();
  chase->setEnabled(false);
  auto& switcher = r.object("Cameras").addComponent<CameraManager>();
  switcher.camerasName = {"Camera-4-Orbit", "CabCamera", "ChaseTruck"};
  // Runs parallel to camerasName: an empty entry is offered whichever vehicle is driven, the
  // others only with their own. Driving the crane leaves the orbit and cab cameras, driving the
  // truck the orbit and chase cameras.
  switcher.camerasVehicle = {Ref<SceneObject>(), &r.car->object(), &r.truck->object()};
  switcher.drivenVehicle = &r.car->object();
  r.power->cameraManagerScript = &switcher;
  r.scene->endLoad();
  r.frame();
  r.frame({kCamKey});
  ASSERT_TRUE(r.cab->enabled()) << "in the crane's cab, the truck being off";

  r.power->StartTruck();
  EXPECT_TRUE(r.outside->enabled());
  EXPECT_FALSE(r.cab->enabled()) << "driving the truck from the crane's cab";
  // Three steps go once round the truck's two cameras and on to the first again, so the cab is
  // shown to be skipped on every pass.
  for (Camera* expected : {chase, r.outside, chase}) {
    switcher.NextCam();
    EXPECT_TRUE(expected->enabled());
    EXPECT_FALSE(r.cab->enabled());
  }
  // The truck has to be stopped first, as the panel refuses the crane while the truck runs.
  r.power->StartTruck();
  r.power->StartCrane();
  EXPECT_TRUE(r.outside->enabled());
  EXPECT_FALSE(chase->enabled()) << "the truck's chase camera gives way to the crane";
  switcher.NextCam();
  EXPECT_TRUE(r.cab->enabled());
}

// A chase camera the switcher shows gives way to the cab key, both ways.
TEST(PowerPanel, TheCabKeyWorksOverTheSwitchersCamera) {
  PowerRig r;
  r.scene->beginLoad();
  Camera* chase = &r.object("ChaseCrane").addComponent<Camera>();
  chase->setEnabled(false);
  auto& switcher = r.object("Cameras").addComponent<CameraManager>();
  switcher.camerasName = {"Camera-4-Orbit", "CabCamera", "ChaseCrane"};
  r.power->cameraManagerScript = &switcher;
  r.scene->endLoad();
  r.frame();
  // No vehicles are listed here, so two steps from the orbit camera pass through the cab and end
  // on the chase camera.
  switcher.NextCam();
  switcher.NextCam();
  ASSERT_TRUE(chase->enabled());
  r.frame({kCamKey});
  EXPECT_TRUE(r.cab->enabled());
  EXPECT_FALSE(chase->enabled()) << "the chase camera would hide the cab";
  EXPECT_FALSE(r.outside->enabled());
  r.frame();
  r.frame({kCamKey});
  EXPECT_TRUE(r.outside->enabled());
  EXPECT_FALSE(r.cab->enabled());
  EXPECT_FALSE(chase->enabled());
}

// With onHook_Bool false, starting the engine alone makes the crane operable, without the mode
// key. blockCarController stays true, so unlike work mode this does not stop the carrier from
// driving.
TEST(PowerPanel, CraneStartWithLooseHookMakesTheCraneOperable) {
  PowerRig r;
  r.crane->onHook_Bool = false;
  r.power->StartCrane();
  EXPECT_TRUE(r.crane->onOffCrane_Bool);
  EXPECT_TRUE(r.car->blockCarController);
}

}  // namespace
}  // namespace og::test
