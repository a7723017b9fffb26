/*
 * Tests the first trailer's coupling and its wheels. TrailerRig sets up a truck and a trailer with
 * a chosen gap between their coupling points, and its tests press the join key to see when the
 * joint, legs, hint and motor torque change. WheelRig has no truck: it holds a trailer body at a
 * fixed height to check where the wheel models are placed and which wheels get torque. Flags read
 * inverted here too: startTruck_Bool false means the engine runs, key_joinTrailer_Bool false means
 * coupled.
 */
#include <gtest/gtest.h>

#include "controls/key_controller.h"
#include "platform/audio/sound_emitter.h"
#include "platform/physics/joint.h"
#include "platform/ui/image.h"
#include "tests/support/vehicle_rig.h"
#include "vehicles/power_panel/on_off_truck_crane.h"
#include "vehicles/trailer/trailer.h"

namespace og::test {
namespace {

constexpr KeyCode kJoin = KeyCode::J;
const Vec3 kLegsUp{0.f, -0.2f, 1.f}, kLegsDown{0.f, -0.9f, 1.f};

// A truck and a trailer standing still (both kinematic), their coupling points `gap` apart.
struct TrailerRig : VehicleRig {
  KeyController* keys = nullptr;
  ONOFFTruckCrane* power = nullptr;
  RigidBody* truckBody = nullptr;
  SceneObject* pointTruck = nullptr;
  SceneObject* pointTrailer = nullptr;
  SceneObject* legs = nullptr;
  SixDofJoint* joint = nullptr;
  Image* hint = nullptr;
  Trailer* trailer = nullptr;

  explicit TrailerRig(float gap = 0.05f, bool engineOn = true) {
    scene->beginLoad();
    keys = &object("Keys").addComponent<KeyController>();
    keys->joinTrailer = kJoin;
    power = &object("Power").addComponent<ONOFFTruckCrane>();
    power->startTruck_Bool = !engineOn;
    SceneObject& truckObj = object("Truck");
    truckBody = &truckObj.addComponent<RigidBody>();
    truckBody->isKinematic = true;
    pointTruck = &object("PointTruck", &truckObj);
    SceneObject& t = object("Trailer");
    t.node().setLocalPosition(Vec3(0.f, 0.f, -6.f));
    t.addComponent<RigidBody>().isKinematic = true;
    joint = &t.addComponent<SixDofJoint>();
    pointTrailer = &object("PointTrailer", &t);
    // Set in world space after the trailer has been moved back 6 m. The truck's point is at the
    // origin, so the distance between the points is exactly the gap, whatever the trailer's own
    // offset.
    pointTrailer->node().setPosition(Vec3(gap, 0.f, 0.f));
    legs = &object("Legs", &t);
    legs->node().setLocalPosition(kLegsDown);
    hint = &object("Hint").addComponent<Image>();
    hint->setEnabled(false);
    trailer = &t.addComponent<Trailer>();
    trailer->keyControllerScript = keys;
    trailer->oNOFFTruckCraneScript = power;
    trailer->pointTruck = pointTruck;
    trailer->pointTrailer = pointTrailer;
    trailer->truck = truckBody;
    trailer->trailerJoint = joint;
    trailer->standTrailer = legs;
    trailer->standTrailer_UP = kLegsUp;
    trailer->standTrailer_DOWN = kLegsDown;
    trailer->iconPoint = hint;
    scene->endLoad();
    // One frame lets the trailer measure the distance, so dist, onKey and the hint are already
    // valid when a test starts.
    frame();
  }

  // The second frame releases the key, so that calling this again makes a new press.
  void press() {
    frame({kJoin});
    frame();
  }
  bool coupled() const { return !trailer->key_joinTrailer_Bool; }
};

// The limit is strict: 0.099 couples and 0.1 does not. Each outcome is read in four places (flag,
// joint, legs, torque), since a refused press has to leave them all as they were.
TEST(Trailer, CouplingNeedsPointsStrictlyCloserThanATenthAndTheEngineRunning) {
  struct Case {
    const char* what;
    float gap;
    bool engineOn;
    bool couples;
  } cases[] = {
      {"close, engine on", 0.099f, true, true},
      {"exactly 0.1 apart", 0.1f, true, false},
      {"close, engine off", 0.099f, false, false},
      {"far, engine on", 2.f, true, false},
  };
  for (const Case& c : cases) {
    TrailerRig r(c.gap, c.engineOn);
    r.press();
    EXPECT_EQ(r.coupled(), c.couples) << c.what;
    // The joint's connected body is what ties the trailer to the truck; it is null while
    // uncoupled.
    EXPECT_EQ(r.joint->connectedBody.get(), c.couples ? r.truckBody : nullptr) << c.what;
    EXPECT_EQ(r.legs->node().localPosition(), c.couples ? kLegsUp : kLegsDown) << c.what;
    EXPECT_FLOAT_EQ(r.trailer->motorTrailer, c.couples ? 0.01f : 0.f) << c.what;
  }
}

TEST(Trailer, UncouplingNeedsTheEngineButNoDistance) {
  TrailerRig r;
  r.press();
  ASSERT_TRUE(r.coupled());
  // Moves the points 5 m apart, fifty times the coupling limit, so the uncoupling below cannot
  // depend on distance.
  r.pointTrailer->node().setPosition(Vec3(5.f, 0.f, 0.f));
  r.power->startTruck_Bool = true;
  r.press();
  EXPECT_TRUE(r.coupled()) << "engine off: the trailer stays on";
  EXPECT_FALSE(r.hint->enabled()) << "no hint while coupled";
  r.power->startTruck_Bool = false;
  r.press();
  EXPECT_FALSE(r.coupled()) << "points far apart: uncoupling still works";
  EXPECT_EQ(r.joint->connectedBody.get(), nullptr);
  EXPECT_EQ(r.legs->node().localPosition(), kLegsDown);
  EXPECT_FLOAT_EQ(r.trailer->motorTrailer, 0.f);
}

// The hint depends on distance alone: at 0.05 it shows although the engine is off and a press
// would be refused.
TEST(Trailer, HintShowsWhileThePointsAreCloseEvenWithTheEngineOff) {
  TrailerRig r(0.05f, false);
  EXPECT_TRUE(r.trailer->onKey);
  EXPECT_TRUE(r.hint->enabled());
  r.pointTrailer->node().setPosition(Vec3(1.f, 0.f, 0.f));
  r.frame();
  EXPECT_FALSE(r.hint->enabled());
  EXPECT_FLOAT_EQ(r.trailer->dist, 1.f);
}

// With no trailer point there is nothing to measure, so dist keeps its last value: 3 stays 3 and
// no coupling is offered. A value of 0 is below the limit of 0.1, so the press then couples.
TEST(Trailer, WithoutATrailerPointTheLastDistanceStands) {
  TrailerRig r(3.f);
  ASSERT_FLOAT_EQ(r.trailer->dist, 3.f);
  r.trailer->pointTrailer = Ref<SceneObject>();
  r.frames(3);
  EXPECT_FLOAT_EQ(r.trailer->dist, 3.f);
  EXPECT_FALSE(r.trailer->onKey);
  r.trailer->dist = 0.f;  // as before any measurement: coupling offered wherever the truck is
  r.press();
  EXPECT_TRUE(r.coupled());
}

// A trailer box on two wheels over the ground; wheel 1 hangs over the edge of a narrow ground.
struct WheelRig : VehicleRig {
  WheeledBody body;
  Trailer* trailer = nullptr;
  std::vector<SceneObject*> models;

  WheelRig() {
    scene->beginLoad();
    SceneObject& ground = addGround(1.f, identityQuat(), 4.f);
    ground.node().setPosition(Vec3(-1.f, -0.5f, 0.f));  // covers x in [-3, 1]
    WheeledBodySpec setup;
    setup.position = Vec3(0.f, 1.f, 0.f);
    setup.mass = 500.f;
    setup.size = Vec3(1.f, 0.4f, 2.f);
    // Both wheel centres are at y = 1 - 0.3 = 0.7. Wheel 0 at x = -1 is over the ground, while
    // wheel 1 at x = 6 is well past its edge at x = 1.
    setup.mounts = {Vec3(-1.f, -0.3f, 0.f), Vec3(6.f, -0.3f, 0.f)};
    setup.numberWheels = true;
    // A kinematic body does not sink onto its springs, so the heights worked out from the mounts
    // stay exact.
    setup.body = [](RigidBody& b) { b.isKinematic = true; };
    setup.wheel = [](PhysicsWheel& w) {
      w.radius = 0.4f;
      w.suspensionDistance = 0.4f;
    };
    body = addWheeledBody(setup);
    trailer = &body.root->addComponent<Trailer>();
    for (int i = 0; i < 2; ++i) {
      models.push_back(&object("Model" + std::to_string(i), body.root));
      // Wheel and model are paired by index, so the two lists have to grow together.
      trailer->wCol.push_back(body.wheels[size_t(i)]);
      trailer->wTransform.push_back(models.back());
    }
    scene->endLoad();
    frame();
  }
};

TEST(Trailer, WheelModelsSitOnTheGroundOrHangAtFullTravel) {
  WheelRig r;
  // Wheel 0: centre at y 0.7, the ground at 0 within reach (0.8): the model sits one radius up.
  EXPECT_NEAR(r.models[0]->node().position().y, 0.4f, 1e-4f);
  EXPECT_NEAR(r.models[0]->node().position().x, -1.f, 1e-4f);
  // Wheel 1 finds nothing below: full travel under its centre.
  EXPECT_NEAR(r.models[1]->node().position().y, 0.7f - 0.4f, 1e-4f);
  EXPECT_NEAR(r.models[1]->node().position().x, 6.f, 1e-4f);
}

// Torque needs both a coupled trailer and a wheel on the ground; uncoupling must bring it back to
// 0 and not leave the last value standing.
TEST(Trailer, GroundedWheelsGetTheSmallTorqueOnlyWhileCoupled) {
  WheelRig r;
  // Lets the wheels find their ground contact before it is relied on.
  r.frames(2);
  ASSERT_TRUE(r.body.wheels[0]->isGrounded());
  ASSERT_FALSE(r.body.wheels[1]->isGrounded());
  EXPECT_FLOAT_EQ(r.body.wheels[0]->motorTorque, 0.f) << "uncoupled";
  // Called directly, without the key, since this rig has no key controller, panel or coupling
  // points.
  r.trailer->JointTrailerTruckON();
  r.frames(2);
  EXPECT_FLOAT_EQ(r.body.wheels[0]->motorTorque, 0.01f);
  EXPECT_FLOAT_EQ(r.body.wheels[1]->motorTorque, 0.f) << "airborne";
  r.trailer->JointTrailerTruckOFF();
  r.frames(2);
  EXPECT_FLOAT_EQ(r.body.wheels[0]->motorTorque, 0.f);
}

}  // namespace
}  // namespace og::test
