/*
 * Runs a CameraOrbitCar through scripted frames, checking its place, the cursor lock, the scroll
 * zoom and the look pause, and then tries orbitClampAngle on plain numbers. Each step builds on
 * the state the frame before it left, so the frames can't be reordered.
 */
#include <gtest/gtest.h>

#include "tests/support/scene_rig.h"
#include "cameras/camera_orbit_car.h"
#include "cameras/orbit_math.h"
#include "controls/key_controller.h"

namespace og::test {
namespace {

TEST(CameraOrbitCar, FollowsTheSelectedVehicleZoomsInStepsAndFreezes) {
  SceneRig r;
  r.scene->beginLoad();
  auto& keys = r.object("Keys").addComponent<KeyController>();
  keys.cameraOnMouse = KeyCode::LeftAlt;
  auto& truck = r.object("TruckCam");
  truck.node().setPosition(Vec3(10.f, 0.f, 0.f));
  auto& crane = r.object("CraneCam");
  crane.node().setPosition(Vec3(-10.f, 0.f, 0.f));
  auto& cam = r.object("Camera-4-Orbit").addComponent<CameraOrbitCar>();
  cam.keyControllerScript = &keys;
  cam.truckCam = &truck;
  cam.craneCam = &crane;
  r.scene->endLoad();
  r.frame();
  EXPECT_TRUE(r.input.cursorLocked());
  EXPECT_FALSE(r.input.cursorVisible());
  // With cameraCraneTruck still unset the crane is orbited, from 6 units back along -z.
  EXPECT_NEAR(glm::length(cam.node().position() - Vec3(-10.f, 0.f, -6.f)), 0.f, 1e-4f);
  cam.cameraCraneTruck = true;
  r.frame();
  EXPECT_NEAR(glm::length(cam.node().position() - Vec3(10.f, 0.f, -6.f)), 0.f, 1e-4f);

  FrameInput f;
  f.scroll = 1.f;
  r.input.applyFrame(f, 0.02f);
  r.scene->runFrame(0.02f);
  // One scroll unit takes one unit off the starting radius of 6.
  EXPECT_FLOAT_EQ(cam.distance, 5.f);
  r.frame();
  EXPECT_NEAR(glm::length(cam.node().position() - truck.node().position()), 5.f, 1e-4f);

  r.frame({KeyCode::LeftAlt});
  EXPECT_TRUE(cam.lookPaused());
  EXPECT_FALSE(r.input.cursorLocked());
  r.frame();
  EXPECT_FALSE(cam.lookPaused());
}

TEST(CameraOrbitCar, PitchWrapsOnceThenClamps) {
  EXPECT_FLOAT_EQ(orbitClampAngle(-361.f, -30.f, 85.f), -1.f);
  // One turn is added, giving -365, which is still below the range and so ends at the minimum of
  // -30.
  EXPECT_FLOAT_EQ(orbitClampAngle(-725.f, -30.f, 85.f), -30.f);
  EXPECT_FLOAT_EQ(orbitClampAngle(361.f, -30.f, 85.f), 1.f);
  EXPECT_FLOAT_EQ(orbitClampAngle(200.f, -30.f, 85.f), 85.f);
}

}  // namespace
}  // namespace og::test
