// A crate hanging on the shipped crane_truck's hook, and a wall in its way: the hydraulic drives
// stall against the caught crate instead of dragging it up and over, and let it go the other way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/shipped_crane_rig.h"
#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/truck_crane/hook_crane.h"
#include "vehicles/truck_crane/props.h"

namespace og::test {
namespace {

Vec3 flat(Vec3 v) { return Vec3(v.x, 0.f, v.z); }

struct HangingCrate : ShippedCraneRig {
  CraneController* crane = nullptr;
  SceneObject* crate = nullptr;
  Vec3 axis{0.f};  // slew axis on the ground
  Vec3 home{0.f};  // the boom's heading across the ground before any motion

  HangingCrate() : ShippedCraneRig("caught") {
    crane = truck ? truck->getComponent<CraneController>() : nullptr;
    if (!crane) return;
    // Slewed off the cab and luffed up a little before the crane starts, so it takes this pose as
    // its own; exact steps, so a free motion's travel is known to the step.
    crane->rampTime = 0.f;
    crane->rotationCrane->node().setLocalRotation(Euler(Vec3(0.f, 90.f, 0.f)));
    crane->arrow0->node().setLocalEulerAngles(Vec3(12.f, 0.f, 0.f));
    frames(5);
    crane->limitHook = 1.f;
    crane->hokac();
    crane->hookCraneScript->UpDownHook();
    frames(60);
    SceneObject& hook = *crane->hook;
    scene->beginLoad();
    crate = &object("Crate");
    crate->node().setPosition(hook.node().position() - Vec3(0.f, 0.95f, 0.f));
    crate->addComponent<RigidBody>().mass = 400.f;
    SceneObject& shell = object("Shell", crate);
    shell.addComponent<BoxCollider>().size = Vec3(1.2f);
    Props& p = crate->addComponent<Props>();
    p.hookCraneR = hook.getComponent<RigidBody>();
    scene->endLoad();
    p.bagla();
    frames(150);  // the swing of tying on dies down
    axis = flat(crane->rotationCrane->node().position());
    home = glm::normalize(flat(tip()) - axis);
  }

  Vec3 tip() const { return crane->arrowToHook->node().position(); }
  Vec3 at() const { return crate->node().position(); }
  float radius(Vec3 p) const { return glm::length(flat(p) - axis); }
  /// Degrees from the boom's first heading, positive the way a positive slew turns.
  float heading(Vec3 p) const {
    const Vec3 d = flat(p) - axis;
    return glm::degrees(std::atan2(home.z * d.x - home.x * d.z, glm::dot(home, d)));
  }
  /// A static panel 2 m long standing on the ground, its face toward the slew axis (`radial`
  /// false) or its edge (`radial` true), at `degrees` of heading and `r` from the axis.
  void wall(float degrees, float r, float height, bool radial) {
    const float a = glm::radians(degrees);
    const Vec3 out = std::cos(a) * home + std::sin(a) * glm::cross(kUp, home);
    scene->beginLoad();
    SceneObject& w = object("Wall");
    w.node().setPosition(axis + out * r + Vec3(0.f, 0.5f * height, 0.f));
    const float yaw = glm::degrees(std::atan2(out.x, out.z));
    w.node().setRotation(Euler(Vec3(0.f, yaw, 0.f)));
    w.addComponent<BoxCollider>().size = radial ? Vec3(0.2f, height, 2.f) : Vec3(2.f, height, 0.2f);
    scene->endLoad();
  }
  void hold(void (CraneController::*down)(), void (CraneController::*up)(), int n) {
    (crane->*down)();
    frames(n);
    (crane->*up)();
  }
  bool logged(const std::string& text) const { return engine.log.contains(text); }
};

// What the crate itself counts as catching it: the floor it stands or slides on never does, a
// wall it is pushed against does, and leaving the wall frees it.
TEST(CaughtLoad, OnlyWhatPushesACrateFromTheSideCatchesIt) {
  SceneRig r("crate");
  r.scene->beginLoad();
  SceneObject& ground = r.object("Ground");
  ground.node().setPosition(Vec3(0.f, -0.5f, 0.f));
  ground.addComponent<BoxCollider>().size = Vec3(40.f, 1.f, 40.f);
  SceneObject& wall = r.object("Wall");
  wall.node().setPosition(Vec3(1.1f, 1.f, 0.f));
  wall.addComponent<BoxCollider>().size = Vec3(0.2f, 2.f, 4.f);
  SceneObject& crate = r.object("Crate");
  crate.node().setPosition(Vec3(0.f, 0.6f, 0.f));
  RigidBody& body = crate.addComponent<RigidBody>();
  body.mass = 400.f;
  r.object("Shell", &crate).addComponent<BoxCollider>().size = Vec3(1.2f);
  Props& props = crate.addComponent<Props>();
  r.scene->endLoad();
  r.frames(50);
  EXPECT_FALSE(props.caught()) << "standing on the floor";
  for (int i = 0; i < 60; ++i) {
    body.addForce(Vec3(3000.f, 0.f, 0.f));  // slides it over the floor to the wall, short of tipping it
    r.frame();
    if (i == 10) {
      EXPECT_FALSE(props.caught()) << "sliding on the floor";
    }
  }
  EXPECT_TRUE(props.caught()) << "pressed against the wall";
  body.setVelocity(Vec3(-2.f, 0.f, 0.f));
  r.frames(30);
  EXPECT_FALSE(props.caught()) << "off the wall again";
}

// Each motion that carries the tip away from a crate pressed against a wall stalls short of
// dragging it past, says why, and the motion the other way frees it.
TEST(CaughtLoad, AWallInTheWayStallsTheMotionThatDragsTheCrateThere) {
  using Op = void (CraneController::*)();
  struct Case {
    const char* motion;
    Op on, off, backOn, backOff;
    bool radialWall;  // across the telescope's way; else across the slew's
    std::function<float(const HangingCrate&, Vec3)> ahead;  // how far along the motion a point is
    float wallAt;     // where the wall's near face is, in `ahead`'s units
    float halfCrate;  // the crate's half-width there
  };
  auto slewed = [](const HangingCrate& r, Vec3 p) { return r.heading(p); };
  auto outward = [](const HangingCrate& r, Vec3 p) { return r.radius(p); };
  const Case cases[] = {
      {"slew", &CraneController::kabinsagac, &CraneController::kabinsagacdur, &CraneController::kabinsolac,
       &CraneController::kabinsolacdur, false, slewed, 25.f, glm::degrees(0.6f / 6.5f)},
      {"telescope out", &CraneController::koluzatac, &CraneController::koluzaltdur, &CraneController::kolkisaltac,
       &CraneController::kolkisaltdur, true, outward, 0.f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    HangingCrate r;
    ASSERT_NE(r.crane, nullptr);
    const float wallAt = c.radialWall ? r.radius(r.at()) + 1.2f : c.wallAt;
    if (c.radialWall) r.wall(0.f, wallAt + 0.1f, 2.5f, false);
    else r.wall(wallAt + glm::degrees(0.1f / 6.5f), r.radius(r.at()), 2.5f, true);
    // Free, it would carry the crate several metres past the wall.
    r.hold(c.on, c.off, 250);
    EXPECT_LT(c.ahead(r, r.at()) + c.halfCrate, wallAt + 0.05f) << "the crate stays on its side";
    EXPECT_LT(r.at().y - 0.6f, 2.5f) << "below the top of the wall";
    EXPECT_TRUE(r.logged(std::string("Load caught: ") + c.motion + " stalled")) << c.motion;
    const float stalled = c.ahead(r, r.tip());
    r.hold(c.backOn, c.backOff, 25);
    EXPECT_LT(c.ahead(r, r.tip()), stalled - 0.1f) << "the other way it moves";
  }
}

// A crate caught low on a wall goes over it once the rope lifts it clear: the slew then runs on.
TEST(CaughtLoad, ACrateLiftedClearOfTheWallSwingsOverIt) {
  HangingCrate r;
  ASSERT_NE(r.crane, nullptr);
  const float height = r.at().y - 0.6f + 0.4f;  // over the crate's bottom, well under its top
  r.wall(20.f, r.radius(r.at()), height, true);
  r.hold(&CraneController::kabinsagac, &CraneController::kabinsagacdur, 150);
  ASSERT_LT(r.heading(r.at()), 20.f) << "caught first";
  r.hold(&CraneController::halatkaldirac, &CraneController::halatkaldiracdur, 40);  // 0.8 m of rope in
  r.hold(&CraneController::kabinsagac, &CraneController::kabinsagacdur, 150);
  r.frames(100);
  EXPECT_GT(r.heading(r.at()), 30.f) << "over the wall and on round";
  EXPECT_GT(r.at().y - 0.6f, height) << "carried over it, not through it";
}

// Nothing in the way: the slew, luff and telescope keep their exact steps with the crate on.
TEST(CaughtLoad, AFreeLoadLeavesEveryMotionItsExactSteps) {
  HangingCrate r;
  ASSERT_NE(r.crane, nullptr);
  const Quat q0 = r.crane->rotationCrane->node().rotation();
  r.hold(&CraneController::kabinsagac, &CraneController::kabinsagacdur, 100);
  const float turned = glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(q0, r.crane->rotationCrane->node().rotation())))));
  EXPECT_NEAR(turned, 100 * 12.f * 0.02f, 0.05f);
  const float boom0 = r.crane->boomAngles().x;
  r.hold(&CraneController::koluindir, &CraneController::kolindirdur, 50);
  EXPECT_NEAR(r.crane->boomAngles().x, std::max(boom0 - 50 * 7.4f * 0.02f, r.crane->minValueArrow0), 1e-4f);
  r.hold(&CraneController::koluzatac, &CraneController::koluzaltdur, 50);
  EXPECT_NEAR(r.crane->arrowFor[0]->node().localPosition().z, -0.5f - 50 * 0.45f * 0.02f, 1e-4f);
  EXPECT_FALSE(r.logged("Load caught"));
}

}  // namespace
}  // namespace og::test
