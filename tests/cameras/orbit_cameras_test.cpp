/*
 * Puts the game's orbit, chase, menu and top-down cameras into small scenes and checks where they
 * stand after scripted frames. The CameraMove tests share the TouchOrbit fixture, which feeds
 * finger events in and works out the expected orbit point from the camera's own yaw, pitch and
 * distance. Input has to be applied before the frame that reads it, and a drag needs a frame for
 * the press before the frame for the move. Several tests first run some twenty frames, because
 * CameraMove changes its target and yaw once its start sequence is over.
 */
#include <gtest/gtest.h>

#include "cameras/camera_move.h"
#include "cameras/camera_orbit_ex.h"
#include "cameras/drag_camera.h"
#include "cameras/kameraacisi.h"
#include "cameras/menu_camera.h"
#include "cameras/top_down_camera.h"
#include "kit/chase_camera.h"
#include "platform/render/camera.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

TEST(OrbitCameras, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  // A single turn is added or taken off, and only beyond 360 either way: 725 becomes 365 and is
  // clamped to 80, while exactly -360 is left as it is.
  const Case cases[] = {
      {-361.f, -30.f, 85.f, -1.f}, {-725.f, -30.f, 85.f, -30.f}, {361.f, -30.f, 85.f, 1.f},
      {725.f, 10.f, 80.f, 80.f},   {45.f, 10.f, 80.f, 45.f},     {-360.f, -400.f, 400.f, -360.f},
  };
  for (const Case& c : cases) {
    // Both classes have a ClampAngle of their own, and this table holds the two to the same
    // results.
    EXPECT_FLOAT_EQ(CameraMove::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    EXPECT_FLOAT_EQ(CameraOrbitEx::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
  }
}

// A touch orbit camera around a "Player" object, with one finger or two fingers scripted.
struct TouchOrbit {
  SceneRig r;
  SceneObject& player = r.object("Player");
  SceneObject& garageTarget = r.object("Turntable");
  SceneObject& camObject = r.object("Camera-4-Orbit");
  CameraMove& cam;

  // cam is declared last, so the rig and the objects that addCamera uses already exist when it
  // runs.
  TouchOrbit(bool canDrag, bool isGarage = false) : cam(addCamera(canDrag, isGarage)) {}

  CameraMove& addCamera(bool canDrag, bool isGarage) {
    // The tag, the target and the camera's settings are all filled in before endLoad, so loading
    // ends with the scene complete.
    r.scene->beginLoad();
    player.setTag("Player");
    player.node().setPosition(Vec3(5.f, 0.f, 5.f));
    garageTarget.node().setPosition(Vec3(-5.f, 0.f, 0.f));
    camObject.addComponent<Camera>();
    auto& c = camObject.addComponent<CameraMove>();
    c.canDrag = canDrag;
    c.isGarage = isGarage;
    c.target = &garageTarget;
    c.pinchSpeed = 10.f;
    r.scene->endLoad();
    return c;
  }
  // One call is one frame. A gesture therefore takes several calls, with the same finger ids in
  // each.
  void touches(std::vector<TouchEvent> events) {
    FrameInput f;
    f.touches = std::move(events);
    r.input.applyFrame(f, 0.02f);
    r.scene->runFrame(0.02f);
  }
  Vec3 orbitPoint(const Vec3& centre) const {
    // The arm of length distance is turned by pitch and yaw, while yOffset is added afterwards and
    // stays vertical whatever the angles.
    return centre + Euler(cam.pitch(), cam.yaw(), 0.f) * Vec3(0.f, 0.f, -cam.distance) + Vec3(0.f, cam.yOffset, 0.f);
  }
};

TEST(CameraMove, DoesNothingWhileDraggingIsOff) {
  TouchOrbit t(false);
  const Vec3 start = t.camObject.node().position();
  t.r.frames(30);  // past the start sequence: the target is now the player
  t.touches({{1, TouchPhase::Began, Vec2(100.f, 100.f)}});
  t.touches({{1, TouchPhase::Moved, Vec2(160.f, 120.f)}});
  FrameInput wheel;
  wheel.scroll = 3.f;
  t.r.input.applyFrame(wheel, 0.02f);
  t.r.scene->runFrame(0.02f);
  // Moving the player as well shows that following stops along with touch and wheel input.
  t.player.node().setPosition(Vec3(50.f, 0.f, 0.f));
  t.r.frame();
  EXPECT_EQ(t.camObject.node().position(), start);
  EXPECT_FLOAT_EQ(t.cam.distance, 1.5f);
}

TEST(CameraMove, SitsExactlyOnItsOrbitPointAndTakesThePlayerAfterTheStart) {
  TouchOrbit t(true);
  t.r.frame();
  // Before 0.3 s the scene's target is orbited.
  EXPECT_NEAR(glm::length(t.camObject.node().position() - t.orbitPoint(t.garageTarget.node().position())), 0.f, 1e-4f);
  t.r.frames(20);
  EXPECT_FLOAT_EQ(t.cam.yaw(), -15.f) << "newXValue once the start sequence ends";
  t.touches({{1, TouchPhase::Began, Vec2(100.f, 100.f)}});
  t.touches({{1, TouchPhase::Moved, Vec2(110.f, 95.f)}});
  // 10 pixels x 175 x 0.02 s is 35 degrees, which takes the yaw from -15 to 20.
  EXPECT_FLOAT_EQ(t.cam.yaw(), -15.f + 10.f * 175.f * 0.02f);
  EXPECT_NEAR(glm::length(t.camObject.node().position() - t.orbitPoint(t.player.node().position())), 0.f, 1e-4f);
  EXPECT_LE(t.cam.pitch(), 80.f);
  EXPECT_GE(t.cam.pitch(), 10.f);
}

// The mouse orbits like one finger, but only with its left button held and only while dragging
// is on.
TEST(CameraMove, TheMouseDraggedWithItsButtonHeldOrbits) {
  // The row with dragging off and the button held shows that the button alone isn't enough.
  struct Case {
    bool canDrag;
    bool held;
    float yawChange;
  } cases[] = {{true, true, 10.f * 175.f * 0.02f}, {true, false, 0.f}, {false, true, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.canDrag ? "dragging" : "not dragging") + (c.held ? ", held" : ", not held"));
    TouchOrbit t(c.canDrag);
    t.r.frames(20);
    const float yaw = t.cam.yaw(), pitch = t.cam.pitch();
    FrameInput down;
    down.mousePosition = Vec2(100.f, 100.f);
    if (c.held) down.keys.push_back({KeyCode::Mouse0, true});
    t.r.input.applyFrame(down, 0.02f);
    t.r.scene->runFrame(0.02f);
    FrameInput move;
    move.mousePosition = Vec2(110.f, 95.f);
    move.mouseDelta = Vec2(10.f, -5.f);
    // This frame sends no key event: the button counts as held from the press in the frame before.
    t.r.input.applyFrame(move, 0.02f);
    t.r.scene->runFrame(0.02f);
    EXPECT_FLOAT_EQ(t.cam.yaw(), yaw + c.yawChange);
    // In the rows without movement the camera need not be on the player's orbit point, so that
    // check is left to the dragging row.
    if (c.yawChange != 0.f) {
      // Moving 5 pixels down arrives as -5 and raises the pitch by 5 x 75 x 0.02 = 7.5 degrees.
      EXPECT_FLOAT_EQ(t.cam.pitch(), pitch + 5.f * 75.f * 0.02f) << "dragging down looks from higher, as a finger does";
      EXPECT_NEAR(glm::length(t.camObject.node().position() - t.orbitPoint(t.player.node().position())), 0.f, 1e-4f);
    }
  }
}

TEST(CameraMove, GarageKeepsItsTargetYetTakesTheNewYaw) {
  TouchOrbit t(true, true);
  t.r.frames(25);
  EXPECT_EQ(t.cam.target.get(), &t.garageTarget);
  EXPECT_FLOAT_EQ(t.cam.yaw(), -15.f);
}

TEST(CameraMove, PinchBeyondTheRangeShowsForOneFrameThenClamps) {
  TouchOrbit t(true);
  t.r.frames(20);
  // The fingers start 20 pixels apart and end 220 apart in the next call.
  t.touches({{1, TouchPhase::Began, Vec2(100.f, 100.f)}, {2, TouchPhase::Began, Vec2(120.f, 100.f)}});
  // Spreading by 200 px between the fingers: far beyond maxDistance.
  t.touches({{1, TouchPhase::Moved, Vec2(0.f, 100.f)}, {2, TouchPhase::Moved, Vec2(220.f, 100.f)}});
  EXPECT_GT(t.cam.distance, t.cam.maxDistance) << "the pinch shows unclamped for a frame";
  const float shown = glm::length(t.camObject.node().position() - t.player.node().position());
  // Turning the arm keeps its length, so the gap to the player equals the distance as long as
  // yOffset adds nothing. The square root of the square is just its absolute value.
  EXPECT_NEAR(shown, std::sqrt(t.cam.distance * t.cam.distance), 1e-3f);
  t.r.frame();
  EXPECT_FLOAT_EQ(t.cam.distance, t.cam.maxDistance);
}

TEST(DragCamera, FindsTheOrbitCameraByNameOrDisablesItself) {
  {
    // Dragging starts switched off, so the EnableDrag(true) below has something to change. The
    // fixture also supplies the object named "Camera-4-Orbit"; the second half of the test has
    // none.
    TouchOrbit t(false);
    auto& drag = t.r.object("DragButton").addComponent<DragCamera>();
    t.r.frames(2);
    ASSERT_TRUE(drag.enabled());
    drag.EnableDrag(true);
    EXPECT_TRUE(t.cam.canDrag);
    drag.EnableDrag(false);
    EXPECT_FALSE(t.cam.canDrag);
  }
  SceneRig r;
  auto& drag = r.object("DragButton").addComponent<DragCamera>();
  r.frames(2);
  EXPECT_FALSE(drag.enabled());
  drag.EnableDrag(true);  // harmless without a camera
}

TEST(CameraOrbitEx, ZoomsInUnitStepsThroughZeroAndFreezesOnRightShift) {
  SceneRig r;
  auto& car = r.object("Car");
  car.node().setPosition(Vec3(0.f, 1.f, 0.f));
  auto& cam = r.object("Cam").addComponent<CameraOrbitEx>();
  cam.target_Car = &car;
  cam.distance = 1.f;
  r.frame();
  EXPECT_NEAR(cam.node().position().z, -1.f, 1e-4f);
  // Two scrolls take the distance from 1 through 0 to -1, with no lower limit on the way.
  for (int i = 0; i < 2; ++i) {
    FrameInput f;
    f.scroll = 1.f;
    r.input.applyFrame(f, 0.02f);
    r.scene->runFrame(0.02f);
  }
  EXPECT_FLOAT_EQ(cam.distance, -1.f);
  r.frame();
  EXPECT_NEAR(cam.node().position().z, 1.f, 1e-4f) << "a negative radius puts the camera on the far side";

  r.frame({KeyCode::RightShift});
  EXPECT_TRUE(cam.frozen());
  r.frame();
  EXPECT_FALSE(cam.frozen());
}

TEST(kameraacisi, SetsBothChaseDistancesFromTheSlider) {
  SceneRig r;
  auto& truck = r.object("TruckChase").addComponent<ChaseCamera>();
  auto& crane = r.object("CraneChase").addComponent<ChaseCamera>();
  auto& k = r.object("Slider").addComponent<kameraacisi>();
  k.kamerakamyon = &truck;
  k.kameravinc = &crane;
  // The slider value is set before the frame, and both distances are read after it.
  k.setvolume(12.5f);
  r.frame();
  EXPECT_FLOAT_EQ(truck.distance, 12.5f);
  EXPECT_FLOAT_EQ(crane.distance, 12.5f);
}

TEST(ChaseCamera, SettlesBehindTheTargetAtItsDistanceAndHeight) {
  SceneRig r;
  auto& truck = r.object("Truck");
  truck.node().setPosition(Vec3(0.f, 0.f, 10.f));
  auto& cam = r.object("Chase").addComponent<ChaseCamera>();
  cam.target = &truck;
  cam.distance = 8.f;
  cam.height = 3.f;
  // The camera eases towards its place, so it gets many frames to settle. With the truck at z = 10
  // facing +z, 8 behind is z = 2.
  r.frames(200);
  EXPECT_NEAR(glm::length(cam.node().position() - Vec3(0.f, 3.f, 2.f)), 0.f, 1e-3f);
  EXPECT_GT(cam.node().forward().z, 0.9f) << "looks at the truck";
}

TEST(MenuCamera, RemovesItselfOnlyInTheGarage) {
  for (const char* scene : {"Garage", "menu"}) {
    SceneRig r;
    // The scene name is set before the component is added, so it is in place by the time
    // MenuCamera first runs. A fresh rig for each name keeps the cases apart.
    r.engine.setActiveSceneName(scene);
    auto& o = r.object("MenuCam");
    o.addComponent<MenuCamera>();
    r.frame();
    // Removal shows as the object being inactive.
    EXPECT_EQ(o.activeSelf(), std::string(scene) != "Garage") << scene;
  }
}

TEST(TopDownCamera, LooksStraightDownWithScreenUpAlongTheHeading) {
  SceneRig r;
  auto& hook = r.object("Hook");
  hook.node().setPosition(Vec3(3.f, 2.f, 7.f));
  auto& truck = r.object("Truck");
  // A yaw of 90 degrees turns forward from +z to +x, so an up vector of +x can't be mistaken for
  // an unturned camera.
  truck.node().setEulerAngles(Vec3(0.f, 90.f, 0.f));  // facing +x
  auto& cam = r.object("TopDown").addComponent<TopDownCamera>();
  cam.target = &hook;
  cam.heading = &truck;
  cam.height = 15.f;
  r.frame();
  // The height is counted from the hook, not from the ground: 2 + 15 = 17.
  EXPECT_NEAR(glm::length(cam.node().position() - Vec3(3.f, 17.f, 7.f)), 0.f, 1e-4f);
  EXPECT_NEAR(cam.node().forward().y, -1.f, 1e-4f) << "looks straight down";
  EXPECT_NEAR(glm::dot(cam.node().up(), Vec3(1.f, 0.f, 0.f)), 1.f, 1e-4f) << "screen-up is where the truck faces";
  hook.node().setPosition(Vec3(0.f));
  r.frame();
  EXPECT_NEAR(cam.node().position().y, 15.f, 1e-4f) << "follows the hook";
}

}  // namespace
}  // namespace og::test
