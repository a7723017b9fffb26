// Bad numbers through every physics setting content and game code can reach: NaN, both
// infinities and negative values are each refused with one log line, and what was simulated
// before goes on unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// NaN compares false with every number, so a range check such as v < 0 lets it through; it has to
// be looked for explicitly.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A crate on the ground, a hook on a rope under a kinematic tip, and a wheeled cart: every kind
// of setting has a body to act on.
struct Site {
  // Stays the first member: the references below are initialised from it, in declaration order.
  test::SceneRig rig{"bad input"};
  Scene& scene = *rig.scene;
  SceneObject& ground = scene.createObject("Ground");
  SceneObject& crate = scene.createObject("Crate");
  SceneObject& tip = scene.createObject("Tip");
  SceneObject& hook = scene.createObject("Hook");
  SceneObject& cart = scene.createObject("Cart");
  SceneObject& wheelObj = scene.createObject("Wheel");
  RigidBody* crateBody = nullptr;
  BoxCollider* crateBox = nullptr;
  RigidBody* hookBody = nullptr;
  SixDofJoint* rope = nullptr;
  ConstantForce* push = nullptr;
  PhysicsWheel* wheel = nullptr;

  Site() {
    // One metre thick and centred at -0.5, so the top face lies at y = 0.
    ground.addComponent<BoxCollider>().size = Vec3(100.f, 1.f, 100.f);
    ground.node().setPosition(Vec3(0.f, -0.5f, 0.f));
    crate.node().setPosition(Vec3(0.f, 0.5f, 0.f));
    crateBody = &crate.addComponent<RigidBody>();
    crateBody->mass = 100.f;
    crateBox = &crate.addComponent<BoxCollider>();
    tip.node().setPosition(Vec3(10.f, 12.f, 0.f));
    tip.addComponent<RigidBody>().isKinematic = true;
    hook.node().setPosition(Vec3(10.f, 12.f - 0.62f, 0.f));
    hookBody = &hook.addComponent<RigidBody>();
    hookBody->mass = 200.f;
    hook.addComponent<BoxCollider>().size = Vec3(0.4f);
    rope = &hook.addComponent<SixDofJoint>();
    // Only y gives: the hook can move up and down and swing about x and z within the angular
    // limit, but not slide sideways.
    rope->xMotion = rope->zMotion = JointMotion::Locked;
    rope->yMotion = JointMotion::Limited;
    rope->angularXMotion = rope->angularZMotion = JointMotion::Limited;
    rope->angularLimit.limit = 30.f;
    rope->connectedBody = tip.getComponent<RigidBody>();
    // Puts the rope's end on the tip: the hook sits at 12 - 0.62 = 11.38 and the anchor 0.62 above
    // it, at 12. With the limit of 3 below, the hook hangs at about 12 - 3 - 0.62 = 8.38 when the
    // rope is fully out.
    rope->anchor = Vec3(0.f, 0.62f, 0.f);
    rope->linearLimit.limit = 3.f;
    push = &hook.addComponent<ConstantForce>();
    cart.node().setPosition(Vec3(-10.f, 0.8f, 0.f));
    cart.addComponent<RigidBody>().mass = 300.f;
    cart.addComponent<BoxCollider>().size = Vec3(1.f, 0.4f, 2.f);
    wheelObj.node().setParent(&cart.node(), false);
    // Relative to the cart at 0.8, so the wheel's centre starts at 0.6 and its lowest point, with
    // radius 0.4, at 0.2 above the ground.
    wheelObj.node().setLocalPosition(Vec3(0.f, -0.2f, 0.f));
    wheel = &wheelObj.addComponent<PhysicsWheel>();
    wheel->radius = 0.4f;
    steps(150);  // everything at rest
  }
  void steps(int n) { rig.frames(n); }
  // Counts each log line that mentions physics, including those from the set-up, so callers
  // compare two counts rather than use one.
  int physicsLines() const {
    int n = 0;
    for (const auto& l : rig.engine.log.lines()) n += l.find("physics") != std::string::npos;
    return n;
  }
  // What the simulation shows of every body and setting.
  std::string state() const {
    // std::to_string writes six decimals, so states are compared to a millionth, and a NaN that
    // reached a position shows up as text that differs from the twin's numbers.
    auto v = [](Vec3 p) { return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + " "; };
    return v(crate.node().position()) + v(hook.node().position()) + v(cart.node().position()) +
           v(wheelObj.node().position()) + std::to_string(wheel->compression());
  }
};

struct Setting {
  const char* name;
  // False leaves -2 out of the test for this setting: in a position, a force or a steering angle
  // the sign is just a direction. Minus infinity is still tried, as it is refused for being
  // infinite.
  bool negativeIsBad;
  // Many vector settings get the value in one component while the others stay usable, so a single
  // bad number must be enough for the whole vector to be refused.
  std::function<void(Site&, float)> set;
};

TEST(PhysicsBadInput, EachBadValueIsRefusedWithOneLogLineAndChangesNothing) {
  const Setting settings[] = {
      {"body mass", true, [](Site& s, float v) { s.crateBody->mass = v; }},
      {"body drag", true, [](Site& s, float v) { s.crateBody->drag = v; }},
      {"body angular drag", true, [](Site& s, float v) { s.crateBody->angularDrag = v; }},
      {"body centre of mass", false, [](Site& s, float v) { s.crateBody->centerOfMass = Vec3(0.f, v, 0.f); }},
      {"body velocity", false, [](Site& s, float v) { s.crateBody->setVelocity(Vec3(v, 0.f, 0.f)); }},
      {"body angular velocity", false, [](Site& s, float v) { s.crateBody->setAngularVelocity(Vec3(0.f, v, 0.f)); }},
      {"body force", false, [](Site& s, float v) { s.crateBody->addForce(Vec3(0.f, v, 0.f)); }},
      {"body force position", false, [](Site& s, float v) { s.crateBody->addForceAtPosition(Vec3(0.f, 1.f, 0.f), Vec3(v)); }},
      {"body torque", false, [](Site& s, float v) { s.crateBody->addTorque(Vec3(0.f, v, 0.f)); }},
      {"node position", false, [](Site& s, float v) { s.crate.node().setPosition(Vec3(v, 0.5f, 0.f)); }},
      {"node rotation", false, [](Site& s, float v) { s.crate.node().setRotation(Quat(v, 0.f, 0.f, 0.f)); }},
      {"box size", true, [](Site& s, float v) { s.crateBox->size = Vec3(1.f, v, 1.f); }},
      {"box centre", false, [](Site& s, float v) { s.crateBox->center = Vec3(0.f, v, 0.f); }},
      {"rope limit", false, [](Site& s, float v) { s.rope->linearLimit.limit = v; }},
      {"rope bounciness", true, [](Site& s, float v) { s.rope->linearLimit.bounciness = v; }},
      {"swing limit", false, [](Site& s, float v) { s.rope->angularLimit.limit = v; }},
      {"constant force", false, [](Site& s, float v) { s.push->force = Vec3(0.f, v, 0.f); }},
      {"constant torque", false, [](Site& s, float v) { s.push->torque = Vec3(v, 0.f, 0.f); }},
      {"wheel radius", true, [](Site& s, float v) { s.wheel->radius = v; }},
      {"wheel travel", true, [](Site& s, float v) { s.wheel->suspensionDistance = v; }},
      {"wheel spring", true, [](Site& s, float v) { s.wheel->spring = v; }},
      {"wheel damper", true, [](Site& s, float v) { s.wheel->damper = v; }},
      {"wheel target", true, [](Site& s, float v) { s.wheel->targetPosition = v; }},
      {"wheel mass", true, [](Site& s, float v) { s.wheel->mass = v; }},
      {"wheel grip", true, [](Site& s, float v) { s.wheel->forwardFriction.stiffness = v; }},
      {"wheel side grip", true, [](Site& s, float v) { s.wheel->sidewaysFriction.extremumValue = v; }},
      {"wheel steer", false, [](Site& s, float v) { s.wheel->steerAngle = v; }},
      {"wheel motor", false, [](Site& s, float v) { s.wheel->motorTorque = v; }},
      {"wheel brake", false, [](Site& s, float v) { s.wheel->brakeTorque = v; }},
      {"wheel centre", false, [](Site& s, float v) { s.wheel->center = Vec3(0.f, v, 0.f); }},
      {"gravity", false, [](Site& s, float v) { s.scene.system<PhysicsWorld>().setGravity(Vec3(0.f, v, 0.f)); }},
  };
  for (const Setting& setting : settings) {
    for (float bad : {kNaN, kInf, -kInf, -2.f}) {
      if (bad == -2.f && !setting.negativeIsBad) continue;
      SCOPED_TRACE(std::string(setting.name) + " = " + std::to_string(bad));
      // A new pair for each value, so neither a log line nor a leftover setting from one case
      // reaches the next.
      Site site;
      Site twin;  // the same site, never given the bad value
      // Read after the constructor, which has already run 150 frames that may have logged.
      const int before = site.physicsLines();
      // Written every frame, as a controller would: still one line.
      for (int i = 0; i < 50; ++i) {
        setting.set(site, bad);
        site.steps(1);
        // The twin takes exactly as many steps, since the states can be compared only at the same
        // moment of both simulations.
        twin.steps(1);
      }
      // Exactly one line over 50 writes: none would mean a silent refusal, and one per write would
      // flood the log.
      EXPECT_EQ(site.physicsLines() - before, 1);
      // Equal text shows that the earlier good value stayed in force; a value let through, such as
      // infinite gravity, would drive the two sites apart.
      EXPECT_EQ(site.state(), twin.state());
    }
  }
}

}  // namespace
}  // namespace og
