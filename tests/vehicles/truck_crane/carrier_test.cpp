// The crane carrier as shipped: the crane_truck prefab on a flat ground, parked and in a hard
// turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/shipped_crane_rig.h"
#include "vehicles/truck_crane/car_controller_crane.h"
#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/truck_crane/hook_crane.h"

namespace og::test {
namespace {

struct Carrier : ShippedCraneRig {
  CarControllerCrane* car = nullptr;

  Carrier() : ShippedCraneRig("carrier", /*withAudio=*/true) {
    car = truck ? truck->getComponent<CarControllerCrane>() : nullptr;
  }
  void drive(float throttle, float steer) {
    FrameInput f;
    f.axes = {{AnalogAxis::Vertical, throttle}, {AnalogAxis::Horizontal, steer}};
    input.applyFrame(f, 0.02f);
    scene->runFrame(0.02f);
  }
  float roll() const { return glm::degrees(std::asin(std::clamp(truck->node().right().y, -1.f, 1.f))); }
};

TEST(Carrier, ParkedTheSpringsCarryItMidTravel) {
  Carrier c;
  ASSERT_NE(c.car, nullptr);
  c.frames(200);
  std::vector<PhysicsWheel*> wheels;
  for (const auto& ref : c.car->WColForward) wheels.push_back(ref.get());
  for (const auto& ref : c.car->WColBack) wheels.push_back(ref.get());
  ASSERT_EQ(wheels.size(), 6u);
  for (PhysicsWheel* w : wheels) {
    ASSERT_TRUE(w->isGrounded()) << w->object().name();
    const float travel = w->compression() / w->suspensionDistance;
    EXPECT_GE(travel, 0.4f) << w->object().name();
    EXPECT_LE(travel, 0.6f) << w->object().name();
  }
}

TEST(Carrier, LeansInAHardTurnWithoutRollingOver) {
  Carrier c;
  ASSERT_NE(c.car, nullptr);
  c.frames(50);
  c.car->setEnabled(true);  // engine on
  for (int i = 0; i < 250; ++i) c.drive(1.f, 0.f);
  const float speed = glm::length(c.car->rg->velocity());
  float lean = 0.f;
  for (int i = 0; i < 300; ++i) {
    c.drive(1.f, 1.f);
    lean = std::max(lean, std::abs(c.roll()));
  }
  EXPECT_GT(speed, 8.f) << "a hard turn needs some speed";
  EXPECT_GT(lean, 2.f) << "the body leans visibly";
  EXPECT_LT(lean, 15.f);
  for (int i = 0; i < 200; ++i) c.drive(0.f, 0.f);
  EXPECT_GT(c.truck->node().up().y, 0.97f) << "back on its wheels";
}

// Lowest point of a pad (a unit box scaled by the node) above the ground's top at y = 0.
float padClearance(const Carrier& c, const char* corner) {
  const std::string path = std::string("Rack") + corner + "/Support" + corner + "/Pad";
  const Node* pad = c.truck->node().find(path);
  EXPECT_NE(pad, nullptr) << path;
  return pad ? pad->position().y - 0.5f * pad->lossyScale().y : 0.f;
}

TEST(Carrier, StowedPadsClearTheGroundAndLoweredOnesStandOnIt) {
  Carrier c;
  ASSERT_NE(c.car, nullptr);
  c.frames(200);
  const char* corners[] = {"FL", "FR", "BL", "BR"};
  for (const char* k : corners) EXPECT_GT(padClearance(c, k), 0.15f) << k << " stowed";
  auto* crane = c.truck->getComponent<CraneController>();
  crane->ayaklariactir();  // racks out
  crane->ayakgenisac();    // jacks down
  c.frames(200);
  for (const char* k : corners) EXPECT_NEAR(padClearance(c, k), 0.f, 0.02f) << k << " lowered";
  crane->ayaklaractirdur();
  crane->ayakgenisacdur();
  crane->ayakdaraltkapat();  // jacks up again: the carrier comes down with them first
  c.frames(250);
  for (const char* k : corners) EXPECT_GT(padClearance(c, k), 0.15f) << k << " raised again";
}

std::vector<PhysicsWheel*> wheelsOf(const Carrier& c) {
  std::vector<PhysicsWheel*> wheels;
  for (const auto& ref : c.car->WColForward) wheels.push_back(ref.get());
  for (const auto& ref : c.car->WColBack) wheels.push_back(ref.get());
  return wheels;
}

TEST(Carrier, JacksLiftTheCarrierOffItsTyresAndOneJackTiltsIt) {
  struct Case {
    const char* what;
    bool lower[4];  // FL, FR, BL, BR
    int groundedMax, groundedMin;
    float riseMin;  // body height gained, m
  };
  const Case cases[] = {
      {"jacks up", {false, false, false, false}, 6, 6, -0.01f},
      {"front left down", {true, false, false, false}, 5, 3, 0.02f},
      {"all down", {true, true, true, true}, 0, 0, 0.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Carrier c;
    ASSERT_NE(c.car, nullptr);
    c.frames(150);
    const float y0 = c.truck->node().position().y;
    const Vec3 up0 = c.truck->node().up();
    auto* crane = c.truck->getComponent<CraneController>();
    // Lambdas rather than member-function pointers: the sanitizer build's bounds check misread an
    // array of those (it reported indices like 32560 into the four).
    const std::function<void()> lower[4] = {[crane] { crane->SupportFL(); }, [crane] { crane->SupportFR(); },
                                            [crane] { crane->SupportBL(); }, [crane] { crane->SupportBR(); }};
    crane->ayaklariactir();  // beams out
    for (int f = 0; f < 200; ++f) {
      for (int i = 0; i < 4; ++i)
        if (k.lower[i]) lower[i]();
      c.frame();
    }
    crane->ayaklaractirdur();
    c.frames(50);
    int grounded = 0;
    for (PhysicsWheel* w : wheelsOf(c)) grounded += w->isGrounded() ? 1 : 0;
    EXPECT_LE(grounded, k.groundedMax);
    EXPECT_GE(grounded, k.groundedMin);
    EXPECT_GT(c.truck->node().position().y - y0, k.riseMin);
    const float tilt = glm::degrees(std::acos(std::clamp(glm::dot(c.truck->node().up(), up0), -1.f, 1.f)));
    if (k.lower[0] && !k.lower[1]) EXPECT_GT(tilt, 1.f) << "one jack tilts the carrier";
    else EXPECT_LT(tilt, 0.5f);
    EXPECT_EQ(crane->onJacks(), k.lower[0]);
  }
}

TEST(Carrier, OnItsJacksItDoesNotDriveAndRaisedItDrivesAgain) {
  Carrier c;
  ASSERT_NE(c.car, nullptr);
  c.frames(100);
  auto* crane = c.truck->getComponent<CraneController>();
  crane->ayaklariactir();
  crane->ayakgenisac();
  c.frames(200);
  crane->ayaklaractirdur();
  crane->ayakgenisacdur();
  c.car->setEnabled(true);
  const Vec3 at = c.truck->node().position();
  for (int i = 0; i < 150; ++i) c.drive(1.f, 0.f);
  EXPECT_LT(glm::length(c.truck->node().position() - at), 0.05f) << "parked on its jacks";
  crane->ayakdaraltkapat();
  crane->ayaklarikapattir();
  for (int i = 0; i < 200; ++i) c.drive(0.f, 0.f);
  crane->ayakdaraltkapatdur();
  crane->ayaklarkapattirdur();
  EXPECT_FALSE(crane->onJacks());
  for (PhysicsWheel* w : wheelsOf(c)) EXPECT_TRUE(w->isGrounded()) << w->object().name();
  for (int i = 0; i < 150; ++i) c.drive(1.f, 0.f);
  EXPECT_GT(glm::length(c.truck->node().position() - at), 2.f) << "back on its tyres it drives";
}

// The rope's pull reaches the carrier: a load hung off to the side rolls it on its springs by
// the moment over the springs' roll stiffness, and one too heavy for what it stands on tips it.
struct Lift {
  float boomDeg, telescope;  // boom angle, each section's travel out (m)
  float mass;                // on the hook, kg
  bool jacks;
  int holdFrames = 200;      // the load held up before the last two seconds
};

struct LiftResult {
  float radius;  // from the slew axis to the boom tip, across the carrier, m
  float roll;    // degrees toward the load, averaged over the last two seconds
  float upY;     // carrier's up axis, y, at the end
  float drift;   // carrier's travel across the ground from before the load was taken up, m
  bool gripped;  // its pads hold it where it stands, at the end
};

LiftResult lift(const Lift& l) {
  Carrier c;
  auto* crane = c.truck->getComponent<CraneController>();
  if (l.jacks) {
    crane->ayaklariactir();
    crane->ayakgenisac();
  }
  c.frames(200);
  crane->ayaklaractirdur();
  crane->ayakgenisacdur();
  // Slewed to the right (+x), boom raised and telescoped by hand, rope short.
  crane->rotationCrane->node().setLocalRotation(Euler(Vec3(0.f, 90.f, 0.f)));
  crane->arrow0->node().setLocalEulerAngles(Vec3(l.boomDeg, 0.f, 0.f));
  for (auto& s : crane->arrowFor) s->node().setLocalPosition(Vec3(0.f, 0.f, -0.5f - l.telescope));
  c.frames(5);  // the stowed hook rides to the new tip
  const float roll0 = glm::degrees(std::asin(std::clamp(c.truck->node().right().y, -1.f, 1.f)));
  crane->limitHook = 1.f;
  crane->hokac();
  if (auto* h = crane->hookCraneScript.get()) h->UpDownHook();
  c.frames(100);
  const Vec3 at = c.truck->node().position();
  // The load is taken up slowly, as a winch lifts it off the ground.
  auto* hook = crane->hook->getComponent<RigidBody>();
  const float m0 = hook->mass;
  for (int i = 1; i <= 200; ++i) {
    hook->mass = m0 + (l.mass - m0) * float(i) / 200.f;
    c.frame();
  }
  c.frames(l.holdFrames);
  LiftResult r{};
  for (int i = 0; i < 100; ++i) {
    c.frame();
    r.roll += glm::degrees(std::asin(std::clamp(c.truck->node().right().y, -1.f, 1.f))) - roll0;
  }
  r.roll /= 100.f;
  const Vec3 tip = crane->arrowToHook->node().position();
  const Vec3 axis = crane->rotationCrane->node().position();
  r.radius = glm::length(Vec2(tip.x - axis.x, tip.z - axis.z));
  r.upY = c.truck->node().up().y;
  r.gripped = crane->padsGrip();
  const Vec3 now = c.truck->node().position();
  r.drift = glm::length(Vec2(now.x - at.x, now.z - at.z));
  return r;
}

TEST(Carrier, ALoadOffTheSideRollsItByTheMomentOverItsSprings) {
  // Roll stiffness of the six springs, 1.15 m either side of the centre line, less the carrier's
  // weight acting at the centre of mass about 1 m over the roll centre.
  const float kRoll = (2.f * 150000.f + 4.f * 125000.f) * 1.15f * 1.15f - 14000.f * 9.81f * 1.f;
  for (float telescope : {0.f, 2.f, 4.3f}) {
    SCOPED_TRACE(telescope);
    const float mass = 300.f;
    const LiftResult r = lift({30.f, telescope, mass, false});
    const float expected = glm::degrees(mass * 9.81f * r.radius / kRoll);
    EXPECT_NEAR(r.roll, expected, 0.3f * expected) << "radius " << r.radius;
  }
}

TEST(Carrier, AHeavyLoadFarOutTipsItOnItsTyresButNotOnItsOutriggers) {
  // 1.5 t at 21 m is some 300 kN m: over twice what the carrier's 14 t hold on its tyres
  // (1.15 m out), under what they hold on pads 3.1 m out (430 kN m).
  EXPECT_LT(lift({30.f, 4.3f, 1500.f, false}).upY, 0.9f) << "on its tyres it goes over (and leans on its boom)";
  const LiftResult jacks = lift({30.f, 4.3f, 1500.f, true});
  EXPECT_GT(jacks.upY, 0.99f) << "on its outriggers it stands";
  EXPECT_LT(std::abs(jacks.roll), 0.5f) << "square on its pads";
  EXPECT_TRUE(jacks.gripped);
  // Twice that is beyond the pads: their hold lets go as the far ones lift, and it goes over.
  const LiftResult over = lift({30.f, 4.3f, 3000.f, true});
  EXPECT_LT(over.upY, 0.99f);
  EXPECT_FALSE(over.gripped);
}

// Held off the side for half a minute, the load's pull does not walk the carrier across the
// ground, on its pads or on its parked tyres.
TEST(Carrier, ItStaysPutUnderALoadHeldOffTheSide) {
  struct Case {
    const char* what;
    Lift lift;
    bool gripped;
  };
  const Case cases[] = {
      {"300 kg at 21 m on its tyres", {30.f, 4.3f, 300.f, false, 1500}, false},
      {"1.5 t at 7.6 m on its tyres", {45.f, 1.2f, 1500.f, false, 1500}, false},
      {"1.5 t at 21 m on its outriggers", {30.f, 4.3f, 1500.f, true, 1500}, true},
      {"6.5 t at 7.6 m on its outriggers", {45.f, 1.2f, 6500.f, true, 1500}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const LiftResult r = lift(k.lift);
    EXPECT_LT(r.drift, 0.03f) << "radius " << r.radius;
    EXPECT_GT(r.upY, 0.99f) << "still standing";
    EXPECT_EQ(r.gripped, k.gripped);
  }
}

// A hook-sized ball dropped on each part of the crane lands on it instead of falling through to
// the chassis or the ground.
TEST(Carrier, TheHookLandsOnTheSuperstructureAndTheCab) {
  struct Case {
    const char* part;
    float x;  // across the truck, clear of the boom that lies over the deck and the cab
  };
  for (const Case& k : {Case{"Turntable/Deck", -0.7f}, Case{"Turntable/OperatorCab", 0.f}, Case{"Turntable/Counterweight", 0.f},
                        Case{"Turntable/Boom/Shell", 0.f}, Case{"Cab/Shell", -0.8f}}) {
    const char* part = k.part;
    SCOPED_TRACE(part);
    Carrier c;
    ASSERT_NE(c.car, nullptr);
    c.frames(100);
    const Node* n = c.truck->node().find(part);
    ASSERT_NE(n, nullptr);
    const float top = n->position().y + 0.5f * n->lossyScale().y;
    c.scene->beginLoad();
    SceneObject& ball = c.object("Ball");
    ball.node().setPosition(Vec3(n->position().x + k.x, top + 1.5f, n->position().z));
    ball.addComponent<RigidBody>().mass = 150.f;
    ball.addComponent<SphereCollider>().radius = 0.3f;
    c.scene->endLoad();
    c.frames(40);
    EXPECT_GT(ball.node().position().y, top + 0.1f) << "resting on the part";
    EXPECT_LT(ball.node().position().y, top + 0.5f);
  }
}

}  // namespace
}  // namespace og::test
