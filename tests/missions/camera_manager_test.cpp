/*
 * Exercises the camera switcher together with the key and the trigger zone that drive it, checking
 * after each action which one of three cameras is on. Each test builds its own Cameras rig, which
 * loads the scene and runs a frame before the test acts. Some tests then call NextCam, ActivateCam
 * or SetVehicle directly, while others reach the same switcher through a Tab press or a trigger
 * callback. Results are read through enabled(), which looks at the cameras themselves and not at
 * the switcher's own record.
 */
#include <gtest/gtest.h>

#include <utility>

#include "missions/camera_manager.h"
#include "missions/camera_switch_key.h"
#include "missions/trailer_camera.h"
#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

struct Cameras {
  test::SceneRig rig{"vinc"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
  CameraManager* switcher = nullptr;
  Camera* cams[3] = {};

  Cameras() {
    scene.beginLoad();
    const char* names[3] = {"Camera-4-Orbit", "CabCamera", "HookCamera"};
    for (int i = 0; i < 3; ++i) cams[i] = &scene.createObject(names[i]).addComponent<Camera>();
    switcher = &scene.createObject("Cameras").addComponent<CameraManager>();
    // The names go in with the order of cams, so the index given to ActivateCam is also the index
    // that enabled() returns.
    switcher->camerasName = {names[0], names[1], names[2]};
    scene.endLoad();
    scene.runFrame(0.02f);
  }
  // A crane and a tow truck, each a vehicle some of the cameras belong to.
  std::pair<SceneObject&, SceneObject&> twoVehicles() {
    scene.beginLoad();
    SceneObject& crane = scene.createObject("CraneTruck");
    SceneObject& truck = scene.createObject("TowTruck");
    scene.endLoad();
    return {crane, truck};
  }
  // Returns the index of the camera that is on, provided it is the only one. Any other count gives
  // a negative code that equals no expected index and still tells the count: none on gives -10,
  // two on give -12.
  int enabled() const {
    int on = -1, count = 0;
    for (int i = 0; i < 3; ++i)
      if (cams[i]->enabled()) {
        on = i;
        ++count;
      }
    return count == 1 ? on : -10 - count;
  }
};

TEST(CameraManager, CyclesInTurnAndActivateLeavesTheTurnAlone) {
  Cameras r;
  EXPECT_EQ(r.enabled(), 0);
  EXPECT_TRUE(r.switcher->canChangeCamera);
  for (int expected : {1, 2, 0, 1}) {
    r.switcher->NextCam();
    EXPECT_EQ(r.enabled(), expected);
  }
  r.switcher->NextCam();  // back to 2
  r.switcher->NextCam();  // 0
  r.switcher->ActivateCam(2);
  EXPECT_EQ(r.enabled(), 2);
  // Had ActivateCam moved the turn to 2, this step would wrap to 0 instead of reaching 1.
  r.switcher->NextCam();
  EXPECT_EQ(r.enabled(), 1);  // the stored turn was still 0

  r.switcher->ActivateCam(7);  // out of range: nothing changes
  EXPECT_EQ(r.enabled(), 1);
  r.switcher->canChangeCamera = false;
  r.switcher->NextCam();
  EXPECT_EQ(r.enabled(), 1);
}

TEST(CameraManager, TheTurnSkipsTheCamerasOfTheVehicleNotDriven) {
  Cameras r;
  auto [crane, truck] = r.twoVehicles();
  // Camera 0 follows whichever is driven, 1 is the crane's cab, 2 follows the truck.
  r.switcher->camerasVehicle = {Ref<SceneObject>(), &crane, &truck};
  struct Case {
    SceneObject* driven;
    std::vector<int> turn;
  };
  // With the crane driven, camera 2 is passed over as the truck's, so the turn alternates between
  // 1 and 0. With nothing driven no camera is skipped.
  for (const Case& c : {Case{&crane, {1, 0, 1, 0}}, Case{&truck, {2, 0, 2, 0}}, Case{nullptr, {1, 2, 0, 1}}}) {
    r.switcher->SetVehicle(c.driven);
    // This sets the view but not the turn, so each case also needs the turn to stand at 0, which
    // the loop closing the previous case sees to.
    r.switcher->ActivateCam(0);
    std::vector<int> seen;
    for (size_t i = 0; i < c.turn.size(); ++i) {
      r.switcher->NextCam();
      seen.push_back(r.enabled());
    }
    EXPECT_EQ(seen, c.turn) << (c.driven ? c.driven->name() : "nothing driven");
    while (r.switcher->cameraId() != 0) r.switcher->NextCam();
  }
}

TEST(CameraManager, ChangingTheVehicleMovesTheViewOffTheOtherOnesCamera) {
  Cameras r;
  auto [crane, truck] = r.twoVehicles();
  r.switcher->camerasVehicle = {Ref<SceneObject>(), &crane, &truck};
  r.switcher->SetVehicle(&crane);
  r.switcher->NextCam();
  ASSERT_EQ(r.enabled(), 1);
  r.switcher->SetVehicle(&truck);
  EXPECT_EQ(r.enabled(), 0) << "the crane's cab is not the truck's view";
  r.switcher->NextCam();
  EXPECT_EQ(r.enabled(), 2);
  r.switcher->SetVehicle(&truck);
  EXPECT_EQ(r.enabled(), 2) << "the same vehicle again keeps the view";

  // The cab switched on from outside the turn goes too.
  r.switcher->SetVehicle(&crane);
  // setEnabled bypasses the switcher, so its turn does not say that camera 1 is on. SetVehicle has
  // to go by the cameras' own state to return to 0.
  r.cams[0]->setEnabled(false);
  r.cams[1]->setEnabled(true);
  r.switcher->SetVehicle(&truck);
  EXPECT_EQ(r.enabled(), 0);
}

TEST(CameraSwitchKey, StepsTheSceneSwitcherOncePerPress) {
  Cameras r;
  auto& key = r.scene.createObject("Keys").addComponent<CameraSwitchKey>();
  r.rig.frame();
  EXPECT_EQ(key.cameraManager.get(), r.switcher) << "found in the scene";
  r.rig.frame({KeyCode::Tab});
  EXPECT_EQ(r.enabled(), 1);
  r.rig.frames(3, {KeyCode::Tab});  // held: no more steps
  EXPECT_EQ(r.enabled(), 1);
  // A frame without Tab releases the key; otherwise the next press would count as the same hold.
  r.rig.frame();
  r.rig.frame({KeyCode::Tab});
  EXPECT_EQ(r.enabled(), 2);
}

TEST(TrailerCamera, ShowsItsCameraWhileThePlayerIsInsideEveryTime) {
  Cameras r;
  r.scene.beginLoad();
  SceneObject& checkpoints = r.scene.createObject("Checkpoints");
  SceneObject& arrow = r.scene.createObject("HelpArrow");
  SceneObject& zoneObj = r.scene.createObject("CameraZone");
  auto& zone = zoneObj.addComponent<TrailerCamera>();
  zone.cameraIndex = 2;
  zone.helpArrow = &arrow;
  zone.checkPoints = &checkpoints;
  SceneObject& truck = r.scene.createObject("Truck");
  truck.setTag("Player");
  Collider& player = truck.addComponent<BoxCollider>();
  Collider& stranger = r.scene.createObject("Car").addComponent<BoxCollider>();
  r.scene.endLoad();
  r.scene.runFrame(0.02f);
  EXPECT_FALSE(checkpoints.activeSelf()) << "hidden until the first entry";

  // The callbacks are called directly, so positions and overlaps play no part. The two colliders
  // are of the same type and differ in the tag of their object.
  zone.onTriggerEnter(stranger);
  EXPECT_EQ(r.enabled(), 0) << "only the player counts";
  // The second pass shows that the camera change and the lock work again, although the arrow and
  // the checkpoints change only on the first entry.
  for (int pass = 0; pass < 2; ++pass) {
    zone.onTriggerEnter(player);
    r.scene.runFrame(0.02f);
    EXPECT_EQ(r.enabled(), 2) << "pass " << pass;
    EXPECT_FALSE(r.switcher->canChangeCamera);
    EXPECT_TRUE(checkpoints.activeSelf());
    EXPECT_EQ(r.scene.find("HelpArrow"), nullptr) << "the hint is gone after the first entry";
    zone.onTriggerExit(player);
    EXPECT_EQ(r.enabled(), 0);
    EXPECT_TRUE(r.switcher->canChangeCamera);
    EXPECT_TRUE(checkpoints.activeSelf()) << "checkpoints stay";
  }
}

}  // namespace
}  // namespace og
