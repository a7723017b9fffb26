/*
 * Drives a worker through simulated frames and checks mouse look, walking, and the hand-over
 * between vehicle camera and worker. The rig builds ground, worker and camera within one load;
 * each test then feeds input through step(), which applies it before the frame runs, and reads
 * back pitch, heading or distance. Held axes and keys outlast the frame that sent them, so walk()
 * ends by releasing what it pressed.
 */
#include <gtest/gtest.h>

#include "characters/character_control.h"
#include "characters/walk_switch.h"
#include "platform/render/camera.h"
#include "platform/core/node.h"
#include "platform/physics/character_mover.h"
#include "tests/support/vehicle_rig.h"

namespace og::test {
namespace {

// A worker standing on the ground, with the child "Camera" the look tilts.
struct WalkerRig : VehicleRig {
  SceneObject* worker = nullptr;
  SceneObject* cam = nullptr;
  CharacterControl* control = nullptr;

  WalkerRig() {
    scene->beginLoad();
    addGround();
    worker = &object("Worker");
    worker->node().setPosition(Vec3(0.f, 1.05f, 0.f));
    worker->addComponent<CharacterMover>();
    control = &worker->addComponent<CharacterControl>();
    cam = &object("Camera", worker);
    scene->endLoad();
    step({});
  }
  void step(FrameInput f, float dt = 0.02f) {
    input.applyFrame(f, dt);
    scene->runFrame(dt);
  }
  /// Pitch of the camera as applied, degrees, positive looking down.
  float pitch() const {
    // Euler angles may come back as 0 to 360, so a view 70 degrees up reads 290 and is folded to
    // -70.
    float x = cam->node().localEulerAngles().x;
    return x > 180.f ? x - 360.f : x;
  }
  /// Horizontal distance walked in `frames` frames with the axes held and `keys` down.
  float walk(float h, float v, bool shift, int frames = 25) {
    FrameInput f;
    f.axes = {{AnalogAxis::Horizontal, h}, {AnalogAxis::Vertical, v}};
    if (shift) f.keys.push_back({KeyCode::LeftShift, true});
    step(f);
    // The start is taken after the frame that presses the keys, so only the empty frames count: 25
    // of 0.02 s are half a second of walking. The stopping frame is left out as well, since d is
    // computed before it.
    const Vec3 p0 = worker->node().position();
    for (int i = 0; i < frames; ++i) step({});
    Vec3 d = worker->node().position() - p0;
    FrameInput stop;
    stop.axes = {{AnalogAxis::Horizontal, 0.f}, {AnalogAxis::Vertical, 0.f}};
    if (shift) stop.keys.push_back({KeyCode::LeftShift, false});
    step(stop);
    return glm::length(Vec2(d.x, d.z));
  }
};

TEST(CharacterControl, PitchStopsAtSeventyButTheStoredPitchKeepsGoing) {
  WalkerRig r;
  FrameInput up;
  up.mouseDelta = Vec2(0.f, 50.f);  // 5 axis units: 10 degrees per 0.02 s frame
  for (int i = 0; i < 12; ++i) r.step(up);
  EXPECT_NEAR(r.control->xRotation, -120.f, 1e-3f);
  EXPECT_NEAR(r.pitch(), -70.f, 1e-3f) << "the view stops at 70 degrees up";
  FrameInput down;
  down.mouseDelta = Vec2(0.f, -50.f);
  // The stored pitch goes from -120 to -70, which only just reaches the limit; the two further
  // frames bring it to -50 and the view follows.
  for (int i = 0; i < 5; ++i) r.step(down);
  EXPECT_NEAR(r.pitch(), -70.f, 1e-3f) << "50 degrees of the 120 back: still held at the limit";
  for (int i = 0; i < 2; ++i) r.step(down);
  EXPECT_NEAR(r.pitch(), -50.f, 1e-3f);
}

TEST(CharacterControl, MouseTurnsTheBodyAboutItsUpAxis) {
  WalkerRig r;
  FrameInput turn;
  turn.mouseDelta = Vec2(15.f, 0.f);  // 1.5 units: 3 degrees per frame
  for (int i = 0; i < 10; ++i) r.step(turn);
  EXPECT_NEAR(r.worker->node().eulerAngles().y, 30.f, 1e-2f);
}

TEST(CharacterControl, DiagonalIsNoFasterAndShiftWalksHalfAgainAsFast) {
  WalkerRig r;
  const float straight = r.walk(0.f, 1.f, false);
  ASSERT_GT(straight, 1.f);
  // Adding both axes unscaled would give about 1.41 times the straight distance, far outside the 2
  // percent allowed here.
  EXPECT_NEAR(r.walk(1.f, 1.f, false), straight, 0.02f * straight) << "diagonal";
  EXPECT_NEAR(r.walk(0.f, 1.f, true), 1.5f * straight, 0.02f * straight) << "left Shift";
}

TEST(WalkSwitch, TheWorkerWalksOnlyWhileOutAndTheVehicleCameraMakesRoomForIt) {
  WalkerRig r;
  r.scene->beginLoad();
  auto& vehicleCam = r.object("VehicleCamera").addComponent<Camera>();
  auto& sw = r.object("Switch").addComponent<WalkSwitch>();
  sw.worker = r.worker;
  sw.vehicleCamera = &vehicleCam;
  sw.key = KeyCode::P;
  r.scene->endLoad();
  r.worker->setActive(false);
  const Vec3 parked = r.worker->node().position();
  EXPECT_NEAR(r.walk(0.f, 1.f, false), 0.f, 1e-6f) << "put away: the movement keys are the truck's";
  EXPECT_EQ(r.worker->node().position(), parked);

  FrameInput press;
  press.keys = {{KeyCode::P, true}};
  r.step(press);
  EXPECT_TRUE(sw.walking());
  EXPECT_FALSE(vehicleCam.enabled());
  EXPECT_TRUE(r.input.cursorLocked()) << "mouse look";
  EXPECT_GT(r.walk(0.f, 1.f, false), 1.f);

  FrameInput again;
  // P is still held from the first press, so it must go up before it can count as newly pressed;
  // both events fit in one frame.
  again.keys = {{KeyCode::P, false}, {KeyCode::P, true}};
  r.step(again);
  EXPECT_FALSE(sw.walking());
  EXPECT_TRUE(vehicleCam.enabled());
  EXPECT_FALSE(r.input.cursorLocked());
}

}  // namespace
}  // namespace og::test
