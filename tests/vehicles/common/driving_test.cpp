/*
 * Tests the truck controllers on a simulated four-wheeled body, along with the wheel spin helper,
 * the speed gauge and the wheel lift. CarRig builds the vehicle and wires the controller; a test
 * then either calls CarMove directly and reads the wheel torques back, or runs frames with keys or
 * axes and looks at the resulting motion. Handbrake state comes from the key input of a frame, so
 * a frame has to run before the CarMove call that depends on it. A drive train on the same object
 * takes over the torques, and a disabled controller must still hold the truck on its brakes.
 */
#include <gtest/gtest.h>

#include "tests/support/vehicle_rig.h"
#include "controls/key_controller.h"
#include "kit/drive_train.h"
#include "platform/audio/sound_emitter.h"
#include "vehicles/truck_crane/car_controller_crane.h"
#include "vehicles/tow_truck/car_controller_truck.h"
#include "vehicles/common/ui_speed_tractor.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"

namespace og::test {
namespace {

constexpr KeyCode kHand = KeyCode::Space, kLiftUp = KeyCode::PageUp, kLiftDown = KeyCode::PageDown;

// A four-wheeled body on a ground box; front wheels steer, rear wheels drive.
template <class C>
struct CarRig : VehicleRig {
  C* car = nullptr;
  KeyController* keys = nullptr;
  RigidBody* body = nullptr;
  PhysicsWheel* wheels[4] = {};
  SceneObject* models[4] = {};

  // Without ground the wheels hang free; with engineOn false the controller is already disabled
  // when loading ends.
  explicit CarRig(bool ground = true, bool engineOn = true) {
    installAudio();
    scene->beginLoad();
    keys = &object("Keys").addComponent<KeyController>();
    keys->handBrake = kHand;
    keys->uPTruckLift = kLiftUp;
    keys->downTruckLift = kLiftDown;
    if (ground) addGround(1.f, identityQuat(), 200.f);
    WheeledBodySpec layout;
    layout.position = Vec3(0.f, 0.9f, 0.f);
    layout.mass = 1500.f;
    layout.size = Vec3(2.f, 0.6f, 4.f);
    // The order matters to the tests: 0 and 1 are the front pair, 2 and 3 the rear pair, and odd
    // indexes lie at positive x.
    layout.mounts = {{-1.f, -0.2f, 1.5f}, {1.f, -0.2f, 1.5f}, {-1.f, -0.2f, -1.5f}, {1.f, -0.2f, -1.5f}};
    layout.wheel = [](PhysicsWheel& w) {
      w.radius = 0.4f;
      w.spring = 40000.f;
    };
    const WheeledBody vehicle = addWheeledBody(layout);
    SceneObject& v = *vehicle.root;
    body = vehicle.body;
    for (int i = 0; i < 4; ++i) {
      wheels[i] = vehicle.wheels[i];
      models[i] = &object("Model", &v);
      models[i]->node().setLocalPosition(layout.mounts[i]);
    }
    car = &v.addComponent<C>();
    car->keyControllerScript = keys;
    car->rg = body;
    // Front and back lists follow the mount order, which is why the tests look for drive torque on
    // wheels 2 and 3 and for steering on wheel 0.
    car->WColForward = {wheels[0], wheels[1]};
    car->WColBack = {wheels[2], wheels[3]};
    car->wheelsF = {models[0], models[1]};
    car->wheelsB = {models[2], models[3]};
    car->wheelRadius = 0.4f;
    // Full throttle gives this torque on a rear wheel, so half throttle gives 750.
    car->maxAccel = 1500.f;
    car->setEnabled(engineOn);
    scene->endLoad();
  }
  // Runs one frame with both axes set. The input has to be applied before the scene's frame, which
  // reads it.
  void axes(float vertical, float horizontal) {
    FrameInput f;
    f.axes = {{AnalogAxis::Vertical, vertical}, {AnalogAxis::Horizontal, horizontal}};
    input.applyFrame(f, 0.02f);
    scene->runFrame(0.02f);
  }
};

TEST(CarController, ThrottleBrakesAndHandbrake) {
  CarRig<CarControllerCrane> r;
  r.frame();
  // Called directly after a frame, so the wheel values can be read before another frame's input
  // overwrites them.
  r.car->CarMove(0.5f, -1.f);
  EXPECT_FLOAT_EQ(r.wheels[0]->steerAngle, -30.f);
  EXPECT_FLOAT_EQ(r.wheels[0]->motorTorque, 0.f) << "front wheels are never driven";
  EXPECT_FLOAT_EQ(r.wheels[2]->motorTorque, 750.f);
  EXPECT_FLOAT_EQ(r.wheels[2]->brakeTorque, 0.f);
  EXPECT_FLOAT_EQ(r.wheels[2]->steerAngle, 0.f) << "rear wheels are never steered";
  r.car->CarMove(0.f, 0.f);
  EXPECT_FLOAT_EQ(r.wheels[3]->brakeTorque, 980.f);
  EXPECT_FLOAT_EQ(r.wheels[3]->motorTorque, 750.f) << "coasting keeps the last motor torque";

  r.frame({kHand});
  r.car->CarMove(1.f, 0.f);
  // The handbrake frame changes the brake but leaves the throttle working: 50 of brake together
  // with the full 1500 of torque.
  EXPECT_FLOAT_EQ(r.wheels[2]->brakeTorque, 50.f);
  EXPECT_FLOAT_EQ(r.wheels[2]->motorTorque, 1500.f);
  // The release has its own outcome: the CarMove after this frame clears brake and motor torque,
  // where plain coasting above gave 980 and kept 750.
  r.frame({});  // released this frame
  r.car->CarMove(0.f, 0.f);
  EXPECT_FLOAT_EQ(r.wheels[2]->brakeTorque, 0.f);
  EXPECT_FLOAT_EQ(r.wheels[2]->motorTorque, 0.f);
  EXPECT_FLOAT_EQ(r.car->starSCar, 0.f);
}

TEST(CarController, DrivesForwardAndWheelSpinStaysInOneTurn) {
  CarRig<CarControllerCrane> r;
  // Gives the suspension time to settle, so the start position is taken from a standing truck.
  r.frames(30);
  const float z0 = r.body->object().node().position().z;
  for (int i = 0; i < 200; ++i) r.axes(1.f, 0.f);
  EXPECT_GT(r.body->object().node().position().z, z0 + 3.f);
  for (const WheelData& w : r.car->wheels) {
    EXPECT_GE(w.rotation, 0.f);
    EXPECT_LT(w.rotation, 360.f);
  }
  EXPECT_GT(r.wheels[2]->rpm(), 0.f);
}

TEST(CarController, WorkModeStopsDrivingButNotThePitch) {
  CarRig<CarControllerCrane> r;
  SoundEmitter& e = r.body->object().addComponent<SoundEmitter>();
  e.playOnAwake = false;
  r.car->audioSourceCar = &e;
  r.car->minPitch = 0.75f;
  r.car->maxPitch = 2.f;
  r.frames(30);
  // False is the value that turns driving off, despite the name; the axes in the next frame are
  // then ignored for steering and torque.
  r.car->blockCarController = false;
  r.axes(1.f, 1.f);
  EXPECT_FLOAT_EQ(r.wheels[0]->steerAngle, 0.f);
  EXPECT_FLOAT_EQ(r.wheels[2]->motorTorque, 0.f);
  EXPECT_LT(e.pitch, 1.f) << "pitch settles on the zero-throttle target";
}

// Drives at full throttle, then stops the controller reading the input (`stop`) while the
// throttle is still held: the truck must come to rest on its own brakes.
template <class C>
void expectParkedWhenInputStops(const char* what, void (*stop)(C&)) {
  CarRig<C> r;
  r.car->maxBrake = 3000.f;
  r.frames(30);
  for (int i = 0; i < 100; ++i) r.axes(1.f, 0.f);
  // Fatal, because a truck that had hardly moved would pass the standstill check below without
  // braking.
  ASSERT_GT(glm::length(r.body->velocity()), 2.f) << what;
  stop(*r.car);
  // Five seconds with the throttle axis still at full, so the standstill cannot come from the
  // input having gone quiet.
  for (int i = 0; i < 250; ++i) r.axes(1.f, 0.f);
  for (PhysicsWheel* w : r.wheels) EXPECT_FLOAT_EQ(w->motorTorque, 0.f) << what;
  // The parking brake is checked on the rear pair, while the loop above wants zero motor torque on
  // the four wheels.
  EXPECT_FLOAT_EQ(r.wheels[2]->brakeTorque, 3000.f) << what << ": handbrake on";
  EXPECT_FLOAT_EQ(r.wheels[3]->brakeTorque, 3000.f) << what << ": handbrake on";
  EXPECT_LT(glm::length(r.body->velocity()), 0.2f) << what << ": the truck stands";
}

TEST(CarController, WhenDrivingInputStopsTheTruckStandsParked) {
  // The controller type is spelled out because a lambda converts to the function pointer only once
  // the parameter type is known; it cannot be deduced from the lambda.
  expectParkedWhenInputStops<CarControllerCrane>("crane work mode", [](CarControllerCrane& c) { c.blockCarController = false; });
  expectParkedWhenInputStops<CarControllerCrane>("crane engine off", [](CarControllerCrane& c) { c.setEnabled(false); });
  expectParkedWhenInputStops<CarControllerTruck>("tow truck engine off", [](CarControllerTruck& c) { c.setEnabled(false); });
}

// A drive train on the vehicle replaces the controller's torques and adds a top speed: that is
// where the garage's upgrades land.
TEST(CarController, ADriveTrainGivesTorquesAndTopSpeed) {
  CarRig<CarControllerTruck> r;
  auto& d = r.body->object().addComponent<DriveTrainController>();
  d.enginePower = 700.f;  // below the grip: the wheels roll rather than spin
  d.brakePower = 7000.f;
  d.maxSpeed = 18.f;
  r.frame();
  r.car->CarMove(0.5f, 0.f);
  // Half of the drive train's 700. The controller's own maxAccel would have given 750.
  EXPECT_FLOAT_EQ(r.wheels[2]->motorTorque, 350.f);
  r.frame({kHand});
  r.car->CarMove(0.f, 0.f);
  EXPECT_FLOAT_EQ(r.wheels[2]->brakeTorque, 7000.f);
  // Lets go of the handbrake before the full-throttle run.
  r.frame({});

  float fastest = 0.f;
  for (int i = 0; i < 400; ++i) {
    r.axes(1.f, 0.f);
    // Speed along the vehicle's forward direction, turned from metres per second into km/h; the
    // top speed of 18 is 5 m/s.
    fastest = std::max(fastest, glm::dot(r.body->velocity(), r.body->object().node().forward()) * 3.6f);
  }
  EXPECT_GT(fastest, 15.f) << "full throttle reaches the top speed";
  EXPECT_LT(fastest, 20.f) << "and the drive holds it there";
  EXPECT_FLOAT_EQ(r.wheels[2]->motorTorque, 0.f) << "no torque at the top speed";
  // The cut at top speed applies to torque along the motion: full reverse still gets the whole
  // 700, with a negative sign.
  r.car->CarMove(-1.f, 0.f);
  EXPECT_FLOAT_EQ(r.wheels[2]->motorTorque, -700.f) << "throttle against the motion still brakes";

  r.car->setEnabled(false);
  r.frame();
  EXPECT_FLOAT_EQ(r.wheels[2]->brakeTorque, 7000.f) << "parked on the drive train's brake";
}

TEST(CarController, AParkedTruckHoldsBeforeItsEngineEverStarts) {
  CarRig<CarControllerTruck> r(true, false);
  r.frames(5);
  // The controller was disabled from loading on, so this brake cannot be left over from an earlier
  // drive.
  EXPECT_FLOAT_EQ(r.wheels[2]->brakeTorque, r.car->maxBrake);
  EXPECT_FLOAT_EQ(r.wheels[2]->motorTorque, 0.f);
}

TEST(CarController, OffTheGroundTheModelHangsBelowItsStart) {
  CarRig<CarControllerCrane> r(false);
  // With neither gravity nor ground the body stays put and the wheels touch nothing.
  r.body->useGravity = false;
  r.frame();
  r.frame();
  const Vec3 p = r.models[0]->node().localPosition();
  // The drop is counted from the model's starting height, the mount's -0.2, and the sideways
  // position must not change.
  EXPECT_FLOAT_EQ(p.y, -0.2f - 0.1f);
  EXPECT_FLOAT_EQ(p.x, -1.f);
}

TEST(WheelSpin, StaysInOneTurn) {
  // h * rpm * 6 is the step in degrees.
  struct Case {
    float rotation, h, rpm, want;
  };
  // The fourth-to-last column entry of 0 matters for tiny backward steps: floats near 360 are
  // about 3e-5 apart, so 360 - 1e-5 rounds to 360, which would leave the half-open range of one
  // turn.
  const Case cases[] = {
      {0.f, 0.02f, 100.f, 12.f},                // forward
      {350.f, 0.02f, 100.f, 2.f},               // wraps past a whole turn
      {5.f, 0.02f, -100.f, 353.f},              // backward below zero
      {0.f, 0.02f, -1e-5f / 0.12f, 0.f},        // a tiny backward step rounds to 360 in float
      {359.99f, 0.02f, 0.1f / 0.12f, 0.09f},    // just past the turn
      {720.f, 0.02f, 0.f, 0.f},                 // a stored whole number of turns
  };
  for (const Case& c : cases) {
    const float r = SpinAngle(c.rotation, c.h, c.rpm);
    EXPECT_GE(r, 0.f) << c.rotation << " " << c.rpm;
    EXPECT_LT(r, 360.f) << c.rotation << " " << c.rpm;
    EXPECT_NEAR(r, c.want, 1e-3f) << c.rotation << " " << c.rpm;
  }
}

TEST(SpeedGauge, NeedleAngles) {
  struct Case {
    float speed, angle;
  };
  // The needle runs linearly from 117.7 at zero to -83.3 at the top speed, 201 degrees in all.
  // Half speed gives 117.7 - 100.5 = 17.2, and 40 is held at the end of the scale.
  for (const Case& c : {Case{0.f, 117.7f}, Case{14.5f, 17.2f}, Case{29.f, -83.3f}, Case{40.f, -83.3f}})
    EXPECT_NEAR(UISpeedTractor::needleAngle(c.speed, 0.f, 29.f), c.angle, 1e-4f) << c.speed;
}

TEST(SpeedGauge, TheGaugeThatStartedLastShowsEverySpeed) {
  SceneRig r;
  r.scene->beginLoad();
  auto& a = r.object("A").addComponent<UISpeedTractor>();
  auto& b = r.object("B").addComponent<UISpeedTractor>();
  r.scene->endLoad();
  UISpeedTractor::ShowSpeed(*r.scene, 10.f, 0.f, 29.f);  // before any start: nothing to turn
  r.frame();
  UISpeedTractor::ShowSpeed(*r.scene, 0.f, 0.f, 29.f);
  // Compared as an angle difference because Euler angles may come back a whole turn away from the
  // value that was set.
  EXPECT_NEAR(DeltaAngle(b.node().eulerAngles().z, 117.7f), 0.f, 1e-3f);
  EXPECT_NEAR(a.node().eulerAngles().z, 0.f, 1e-3f);
}

TEST(TruckLift, LatchAfterTheStepAndBounds) {
  CarRig<CarControllerTruck> r(false);
  r.body->useGravity = false;
  // One unit a second moves the wheel centres by 0.02 per frame, which reaches the bound of 0.1 in
  // a few frames.
  r.car->speedWheelCol = 1.f;
  r.car->minWheelCol = -0.1f;
  r.car->maxWheelCol = 0.1f;
  r.frame();
  r.frames(3, {kLiftUp});  // centres go down 0.02 a frame
  EXPECT_NEAR(r.wheels[1]->center.y, -0.06f, 1e-5f);
  EXPECT_NEAR(r.wheels[3]->center.y, -0.06f, 1e-5f);
  // The direction flag changes after the step has been made, so the first frame of the other key
  // still moves the old way, from -0.06 to -0.08.
  r.frame({kLiftDown});  // first frame still raises
  EXPECT_NEAR(r.wheels[1]->center.y, -0.08f, 1e-5f);
  EXPECT_FALSE(r.car->liftTruck_Bool);
  r.frame({kLiftDown});
  EXPECT_NEAR(r.wheels[1]->center.y, -0.06f, 1e-5f);
  r.frame({});
  // Set by hand so that the lift key raises from its first frame, without spending one on turning
  // the direction round.
  r.car->liftTruck_Bool = true;
  r.frames(10, {kLiftUp});
  EXPECT_FALSE(r.car->min_Bool);
  EXPECT_FLOAT_EQ(r.car->maxminWheel, -0.1f);
  const float stopped = r.wheels[1]->center.y;
  // The bound is tested against a sum of float steps, so the centre may stop near -0.10 or one
  // step further, near -0.12.
  EXPECT_GE(stopped, -0.1f - 0.02f - 1e-5f) << "at most one step past the bound";
  r.frames(3, {kLiftUp});
  EXPECT_FLOAT_EQ(r.wheels[1]->center.y, stopped) << "refused at the bound";
  // Lowering still works: one more step the old way, then back inside the bound.
  r.frames(4, {kLiftDown});
  // Even from -0.12 four frames are enough: one more step to -0.14, then three back to -0.08,
  // inside the bound again.
  EXPECT_TRUE(r.car->min_Bool);
  EXPECT_GT(r.wheels[1]->center.y, -0.1f);
}

}  // namespace
}  // namespace og::test
