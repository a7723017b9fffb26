/*
 * Drives a simulated car and checks how DriveTrainController turns held keys or pedal calls into
 * speed, gears and engine revs. The driving tests each build a DriveRig, hold an input for a
 * number of physics frames and then read the speed in km/h, the unit of the controller's limits.
 * The torque curve needs no physics and is checked on a bare controller.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/drive_train.h"
#include "tests/support/vehicle_rig.h"

namespace og::test {
namespace {

constexpr KeyCode kFwd = KeyCode::UpArrow, kBack = KeyCode::DownArrow, kBrake = KeyCode::Space;

// A 1.5 t box on four driven wheels on flat ground.
struct DriveRig : VehicleRig {
  DriveTrainController* drive = nullptr;
  WheeledBody car;

  DriveRig() {
    scene->beginLoad();
    addGround(1.f, identityQuat(), 1000.f);
    WheeledBodySpec layout;
    layout.position = Vec3(0.f, 0.9f, 0.f);
    layout.mass = 1500.f;
    layout.size = Vec3(2.f, 0.6f, 4.f);
    // The two mounts at z 1.5 come first, and the i < 2 flag in the wheel loop below depends on
    // that order.
    layout.mounts = {{-1.f, -0.2f, 1.5f}, {1.f, -0.2f, 1.5f}, {-1.f, -0.2f, -1.5f}, {1.f, -0.2f, -1.5f}};
    layout.wheel = [](PhysicsWheel& w) {
      w.radius = 0.4f;
      w.spring = 40000.f;
    };
    car = addWheeledBody(layout);
    drive = &car.root->addComponent<DriveTrainController>();
    for (int i = 0; i < 4; ++i) drive->wheels.push_back({car.wheels[i], {}, i < 2, true});
    drive->enginePower = 250.f;
    drive->maxSpeed = 25.f;
    drive->maxReverseSpeed = 8.f;
    drive->keyForward = kFwd;
    drive->keyBack = kBack;
    drive->keyBrake = kBrake;
    scene->endLoad();
  }
  float kmh() const { return car.forwardSpeed() * 3.6f; }
};

// The curve is straight between its corners: 1200 lies halfway from 0.6 at 800 to 1 at 1600,
// giving 0.8, and 2100 halfway from 1 to 0.7 at 2600, giving 0.85. One rpm past 2600 the torque is
// cut to nothing.
TEST(DriveTrainController, TorqueCurveRisesToItsPeakAndStopsAtTheGovernor) {
  DriveTrainController d;
  const struct {
    float rpm, share;
  } cases[] = {{800.f, 0.6f}, {1200.f, 0.8f}, {1600.f, 1.f}, {2100.f, 0.85f}, {2600.f, 0.7f}, {2601.f, 0.f}};
  for (const auto& c : cases) EXPECT_NEAR(d.torqueCurve(c.rpm), c.share, 1e-4f) << c.rpm << " rpm";
}

TEST(DriveTrainController, ShiftsUpOnTheWayToTopSpeedAndHoldsIt) {
  DriveRig r;
  int topGear = 0;
  float fastest = 0.f;
  for (int i = 0; i < 1000; ++i) {
    r.frame({kFwd});
    topGear = std::max(topGear, r.drive->gear());
    // Sampled each frame because an overshoot above 26.5 would be gone by the time the final speed
    // is read.
    fastest = std::max(fastest, r.kmh());
  }
  EXPECT_GE(topGear, 2);
  EXPECT_NEAR(r.kmh(), 25.f, 1.5f);
  EXPECT_LT(fastest, 26.5f);
  EXPECT_GT(r.drive->engineRpm(), r.drive->idleRpm);
  // An upgrade written while driving takes effect on the next physics steps.
  r.drive->maxSpeed = 40.f;
  r.frames(500, {kFwd});
  EXPECT_GT(r.kmh(), 30.f);
}

TEST(DriveTrainController, BackBrakesAForwardRollFirstThenReverses) {
  DriveRig r;
  r.frames(200, {kFwd});
  const float rolling = r.kmh();
  ASSERT_GT(rolling, 8.f);
  // Ten frames are too few to stop the car, so the gear must still be a forward one.
  r.frames(10, {kBack});
  EXPECT_GT(r.drive->gear(), 0) << "still rolling forward: braking, not reversing";
  EXPECT_LT(r.kmh(), rolling);
  r.frames(600, {kBack});
  EXPECT_EQ(r.drive->gear(), -1);
  EXPECT_LT(r.kmh(), -5.f);
  EXPECT_GT(r.kmh(), -9.5f) << "reverse has its own top speed";
}

TEST(DriveTrainController, BrakeKeyAndButtonsDrive) {
  DriveRig r;
  // No key is held in the next 200 frames: gaz keeps the pedal down until gazdur lets it go.
  r.drive->gaz();
  r.frames(200);
  EXPECT_GT(r.kmh(), 8.f) << "the on-screen pedal drives like the key";
  r.drive->gazdur();
  r.frames(150, {kBrake});
  EXPECT_NEAR(r.kmh(), 0.f, 0.3f);
}

}  // namespace
}  // namespace og::test
