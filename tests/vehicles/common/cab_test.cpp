/*
 * Checks the camera that orbits a point in the cab and the cab door that swings between two
 * rotations. Both run as components in a SceneRig, wired before endLoad and then stepped frame by
 * frame. The camera reads mouse movement and a pause key named by a KeyController, while the door
 * flips its target on a key press and closes part of the remaining gap each frame.
 */
#include <gtest/gtest.h>

#include "vehicles/common/cabin.h"
#include "vehicles/common/cam_cabine.h"
#include "controls/key_controller.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

TEST(CamCabine, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float in, want;
  };
  // One turn at most is added or removed before the clamp: 800 becomes 440 and is clamped to 85,
  // where full wrapping would give 80. Likewise -400 becomes -40 and then -30.
  const Case cases[] = {{-400.f, -30.f}, {-370.f, -10.f}, {370.f, 10.f}, {800.f, 85.f}, {40.f, 40.f}, {-31.f, -30.f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CamCabine::ClampAngle(c.in, -30.f, 85.f), c.want) << c.in;
}

TEST(CamCabine, OrbitsTheCabPointAndPausesWhileTheKeyIsHeld) {
  SceneRig r;
  r.scene->beginLoad();
  auto& keysObj = r.object("Keys");
  auto& keys = keysObj.addComponent<KeyController>();
  keys.cameraOnMouse = KeyCode::LeftAlt;
  auto& point = r.object("Cab");
  point.node().setPosition(Vec3(1.f, 2.f, 3.f));
  auto& cam = r.object("CabCam").addComponent<CamCabine>();
  cam.keyControllerScript = &keys;
  cam.cabina = &point;
  r.scene->endLoad();
  r.frame();
  // With no mouse movement the camera sits 6 units behind the point along z: 3 - 6 = -3.
  EXPECT_NEAR(glm::length(cam.node().position() - Vec3(1.f, 2.f, -3.f)), 0.f, 1e-5f);

  FrameInput f;
  f.mouseDelta = Vec2(0.f, -2000.f);  // far down: pitch pinned at the top
  r.input.applyFrame(f, 0.02f);
  r.scene->runFrame(0.02f);
  EXPECT_FLOAT_EQ(cam.pitch(), 85.f);

  r.frame({KeyCode::LeftAlt});
  EXPECT_FALSE(r.input.cursorLocked());
  EXPECT_TRUE(r.input.cursorVisible());
  // Keys arrive as press and release events, so a frame without any leaves LeftAlt held and the
  // mouse movement must be ignored.
  FrameInput g;
  g.keys.clear();
  g.mouseDelta = Vec2(500.f, 0.f);
  r.input.applyFrame(g, 0.02f);
  r.scene->runFrame(0.02f);
  EXPECT_FLOAT_EQ(cam.yaw(), 0.f) << "paused while held";
  point.node().setPosition(Vec3(0.f));
  r.frame({KeyCode::LeftAlt});
  EXPECT_NEAR(glm::length(cam.node().position() - point.node().position()), 6.f, 1e-4f) << "still follows";
  r.frame();
  EXPECT_TRUE(r.input.cursorLocked());
}

TEST(Cabin, TwoPressesReturnTheTargetAndTheSwingClosesTheGap) {
  SceneRig r;
  r.scene->beginLoad();
  auto& cabObj = r.object("Cab");
  auto& door = r.object("DoorL", &cabObj);
  auto& cab = cabObj.addComponent<Cabin>();
  cab.Door_Left = &door;
  cab.keyLeftDoor = KeyCode::Alpha9;
  cab.angelFB_LeftDoor = 70.f;
  r.scene->endLoad();
  r.frame();
  r.frame({KeyCode::Alpha9});
  EXPECT_NEAR(AngleBetween(cab.target(0), AngleAxis(70.f, kUp)), 0.f, 1e-3f);
  // One frame closes 3·dt of the gap.
  EXPECT_NEAR(AngleBetween(door.node().localRotation(), identityQuat()), 70.f * 0.06f, 0.5f);
  // Frames without the key release it, so the next one counts as a new press.
  r.frames(5);
  r.frame({KeyCode::Alpha9});  // retarget mid-swing
  EXPECT_NEAR(AngleBetween(cab.target(0), identityQuat()), 0.f, 1e-3f);
  // Each frame leaves about 0.94 of the gap, so 300 frames shrink it to practically nothing.
  r.frames(300);
  EXPECT_NEAR(AngleBetween(door.node().localRotation(), identityQuat()), 0.f, 0.01f);
}

}  // namespace
}  // namespace og::test
