// Physics wheels on a 12 t six-wheel truck: suspension, rolling, slip, braking on a slope,
// and long runs that must stay finite.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/physics_world.h"
#include "truck_fixture.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

using fixture::makeGround;
using fixture::makeTruck;
using fixture::Truck;

// Drives the shared truck over flat, tilted and thin ground and checks what suspension, tyres and
// brakes do to it. A test builds its ground, sets the truck above it and runs frames, then reads
// heights, speeds or slip. Controls set through drive() stay in force until the next call, so one
// call covers the frames that follow. The engine and scene members are references into rig, which
// is why rig is declared first.
struct WheelFixture : ::testing::Test {
  test::SceneRig rig{"wheels"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
  void steps(int n) {
    rig.frames(n);
  }
};

TEST_F(WheelFixture, SuspensionRestsAtTheLoadedHeight) {
  makeGround(scene);
  Truck t = makeTruck(scene, Vec3(0.f, 1.1f, 0.f));
  steps(250);
  // Six equal springs share the weight when the centre of mass is midway between the axles.
  float sumComp = 0.f;
  for (PhysicsWheel* w : t.wheels) {
    EXPECT_TRUE(w->isGrounded());
    sumComp += w->compression();
  }
  float mean = sumComp / 6.f;
  // The formula puts zero spring force at 0.3 * 0.3 = 0.09 m, and the weight adds 12000 * 9.81 /
  // (6 * 200000) = 0.098 m, giving about 0.188 m. The axles at z = 3, -1.5 and -2.8 are loaded
  // unevenly, but linear springs keep the mean the same.
  float expected = Truck::kTarget * Truck::kTravel + Truck::kMass * 9.81f / (6.f * Truck::kSpring);
  EXPECT_NEAR(mean, expected, 0.01f);
  // At rest: no creep and no jitter.
  Vec3 p0 = t.root->node().position();
  float maxSpeed = 0.f;
  for (int i = 0; i < 250; ++i) {
    steps(1);
    // Keeps the peak, since a jitter that cancels out would not show in the end position.
    maxSpeed = std::max(maxSpeed, glm::length(t.body->velocity()));
  }
  EXPECT_LT(glm::length(t.root->node().position() - p0), 0.002f);
  EXPECT_LT(maxSpeed, 0.01f);
}

TEST_F(WheelFixture, RolledSpeedMatchesWheelRpm) {
  makeGround(scene);
  Truck t = makeTruck(scene, Vec3(0.f, 1.1f, 0.f));
  steps(50);
  t.drive(3000.f, 0.f, 0.f);
  steps(400);
  float v = t.forwardSpeed();
  EXPECT_GT(v, 3.f);
  for (size_t i = 0; i < t.wheels.size(); ++i) {
    // One turn covers 2 * pi * 0.5 = 3.14 m, so 60 rpm should match 3.14 m/s. The undriven front
    // wheels are held to this too.
    float fromRpm = t.wheels[i]->rpm() * 2.f * 3.14159265f * Truck::kRadius / 60.f;
    EXPECT_NEAR(fromRpm, v, 0.03f * v) << "wheel " << i;
  }
}

TEST_F(WheelFixture, HardTurnSlidesWithSidewaysSlipOfTheSteeredSide) {
  makeGround(scene);
  Truck t = makeTruck(scene, Vec3(0.f, 1.1f, 0.f));
  steps(50);
  t.body->setVelocity(t.root->node().forward() * 18.f);
  steps(1);
  t.drive(0.f, 30.f, 0.f);  // hard right
  // Both start at zero, so a wheel that never touches the ground leaves minSlip at 0 and fails the
  // check below.
  float maxSlip = 0.f, minSlip = 0.f;
  for (int i = 0; i < 40; ++i) {
    steps(1);
    WheelHit h;
    if (t.wheels[0]->getGroundHit(h)) {
      maxSlip = std::max(maxSlip, h.sidewaysSlip);
      minSlip = std::min(minSlip, h.sidewaysSlip);
    }
  }
  // Turning right, the tyre is pushed out to the left of its own heading: negative slip.
  EXPECT_LT(minSlip, -0.07f);
  EXPECT_LT(maxSlip, 0.02f);
  // And the truck did turn right.
  EXPECT_GT(t.root->node().forward().x, 0.1f);
}

TEST_F(WheelFixture, BrakedTruckHoldsOnTenPercentSlope) {
  Quat tilt = AngleAxis(std::atan(0.1f) * kRadToDeg, kRight);  // the road falls toward +z
  makeGround(scene, 1.f, tilt);
  Truck t = makeTruck(scene, tilt * Vec3(0.f, 1.1f, 0.f), tilt);
  // 7840 on each of four rear wheels of 0.5 m radius can hold 62720 N, against about 11700 N of
  // weight pulling down the slope.
  t.drive(0.f, 0.f, 980.f * 8.f);
  steps(150);
  Vec3 p0 = t.root->node().position();
  float maxSpeed = 0.f;
  for (int i = 0; i < 500; ++i) {
    steps(1);
    maxSpeed = std::max(maxSpeed, glm::length(t.body->velocity()));
  }
  EXPECT_LT(glm::length(t.root->node().position() - p0), 0.005f);
  EXPECT_LT(maxSpeed, 0.01f);
}

TEST_F(WheelFixture, ClimbsTenPercentSlopeAndBrakesToAStop) {
  Quat tilt = AngleAxis(-std::atan(0.1f) * kRadToDeg, kRight);  // the road rises toward +z
  makeGround(scene, 1.f, tilt);
  Truck t = makeTruck(scene, tilt * Vec3(0.f, 1.1f, -50.f), tilt);
  steps(50);
  // The truck starts 50 m down the slope, near y = -3.9, so the climb is measured from here and
  // not from zero.
  float y0 = t.root->node().position().y;
  t.drive(3000.f, 0.f, 0.f);
  steps(300);
  EXPECT_GT(t.forwardSpeed(), 2.f);
  EXPECT_GT(t.root->node().position().y, y0 + 1.f);
  t.drive(0.f, 0.f, 20000.f);
  steps(500);
  EXPECT_LT(std::fabs(t.forwardSpeed()), 0.01f);
}

TEST_F(WheelFixture, FastTruckOverThinGroundNeverFallsThrough) {
  makeGround(scene, 0.2f);
  Truck t = makeTruck(scene, Vec3(0.f, 1.1f, -150.f));
  steps(50);
  t.body->setVelocity(Vec3(0.f, 0.f, 20.f));
  t.drive(4000.f, 0.f, 0.f);
  for (int i = 0; i < 600; ++i) {
    steps(1);
    ASSERT_GT(t.root->node().position().y, 0.5f) << "step " << i;
    // Stops short of the end of the 400 m ground, where the truck would drop and fail the height
    // check.
    if (t.root->node().position().z > 190.f) break;
  }
}

TEST_F(WheelFixture, TenMinutesOfRandomDrivingStaysFinite) {
  makeGround(scene, 0.2f, identityQuat(), 4000.f);
  Truck t = makeTruck(scene, Vec3(0.f, 1.1f, 0.f));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  const int kSteps = 10 * 60 * 50;
  for (int i = 0; i < kSteps; ++i) {
    if (i % 50 == 0) {
      float a = u(rng), s = u(rng);
      // One draw picks throttle, coasting or brake: 0.25 gives 2000 throttle, -0.3 neither, -0.75
      // the full brake.
      t.drive(a > 0.f ? a * 8000.f : 0.f, s * 30.f, a < -0.5f ? 30000.f : 0.f);
    }
    scene.runFrame(0.02f);
    if (i % 500 == 0) {
      ASSERT_TRUE(isFinite(t.root->node().position())) << "step " << i;
      ASSERT_TRUE(isFinite(t.body->velocity())) << "step " << i;
      for (PhysicsWheel* w : t.wheels) ASSERT_TRUE(std::isfinite(w->rpm()));
    }
    // Keep it on the ground plate.
    if (glm::length(t.root->node().position()) > 1500.f) t.root->node().setPosition(Vec3(0.f, 1.1f, 0.f));
  }
  EXPECT_TRUE(isFinite(t.root->node().position()));
  EXPECT_GT(t.root->node().position().y, 0.f);
}

}  // namespace
}  // namespace og
