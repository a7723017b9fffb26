// The crane hook on a six-degree-of-freedom joint, fixed joints, and joints losing their body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

constexpr Vec3 kAnchor{0.f, 0.62f, 0.f};

struct HookFixture : ::testing::Test {
  test::SceneRig rig{"hook"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
  SceneObject* tip = nullptr;
  SceneObject* hook = nullptr;
  RigidBody* hookBody = nullptr;
  SixDofJoint* joint = nullptr;

  // A kinematic boom-tip body and a 200 kg hook released under it as the crane does it.
  void SetUp() override {
    tip = &scene.createObject("Tip");
    tip->node().setPosition(Vec3(0.f, 20.f, 0.f));
    auto& tipBody = tip->addComponent<RigidBody>();
    tipBody.isKinematic = true;
    hook = &scene.createObject("Hook");
    hook->setTag("Hook");
    hook->node().setPosition(Vec3(0.f, 20.f - kAnchor.y, 0.f));
    hookBody = &hook->addComponent<RigidBody>();
    hookBody->mass = 200.f;
    hookBody->angularDrag = 0.f;
    hook->addComponent<BoxCollider>().size = Vec3(0.4f, 0.6f, 0.4f);
    joint = &hook->addComponent<SixDofJoint>();
    joint->xMotion = JointMotion::Locked;
    joint->yMotion = JointMotion::Limited;
    joint->zMotion = JointMotion::Locked;
    joint->angularYMotion = JointMotion::Locked;
    joint->connectedBody = &tipBody;
    joint->anchor = kAnchor;
  }
  void steps(int n) {
    rig.frames(n);
  }
  // Distance from the pivot to the hook's anchor.
  float ropeLength() const { return glm::length(tip->node().position() - hook->node().transformPoint(kAnchor)); }
};

TEST_F(HookFixture, BeforeAnyLimitTheHookStaysAtItsStowPoint) {
  steps(50);
  EXPECT_LT(ropeLength(), 0.05f);
}

TEST_F(HookFixture, HangsAtTheRopeLimit) {
  joint->linearLimit.limit = 4.f;
  steps(200);
  EXPECT_NEAR(ropeLength(), 4.f, 0.05f);
  EXPECT_NEAR(hook->node().position().x, 0.f, 0.01f);
  EXPECT_LT(glm::length(hookBody->velocity()), 0.05f);
}

TEST_F(HookFixture, FollowsALimitChangedEveryFrame) {
  joint->linearLimit.limit = 4.f;
  steps(150);
  // Winch in at 1 m/s, then out again, one step per frame as the crane does.
  float worst = 0.f;
  for (int i = 0; i < 100; ++i) {
    joint->linearLimit.limit -= 0.02f;
    steps(1);
    worst = std::max(worst, std::fabs(ropeLength() - joint->linearLimit.limit));
  }
  EXPECT_NEAR(joint->linearLimit.limit, 2.f, 1e-3f);
  EXPECT_LT(worst, 0.1f);
  for (int i = 0; i < 100; ++i) {
    joint->linearLimit.limit += 0.02f;
    steps(1);
  }
  steps(100);
  EXPECT_NEAR(ropeLength(), 4.f, 0.05f);
}

TEST_F(HookFixture, NegativeLimitActsAsZero) {
  joint->linearLimit.limit = 3.f;
  steps(100);
  joint->linearLimit.limit = -0.5f;
  steps(150);
  EXPECT_LT(ropeLength(), 0.1f);  // held at the pivot, not dropped as a free axis
}

TEST_F(HookFixture, SwingsAsAPendulumWithoutGainingEnergy) {
  const float L = 5.f;
  joint->linearLimit.limit = L;
  steps(150);
  hookBody->setVelocity(Vec3(3.f, 0.f, 0.f));
  auto energy = [&] {
    float v = glm::length(hookBody->velocity());
    return 9.81f * hook->node().position().y + 0.5f * v * v;  // per kilogram
  };
  float e0 = energy();
  float maxE = e0;
  float maxX = 0.f, minX = 0.f;
  for (int i = 0; i < 500; ++i) {
    steps(1);
    maxE = std::max(maxE, energy());
    maxX = std::max(maxX, hook->node().position().x);
    minX = std::min(minX, hook->node().position().x);
    if (i > 25) {  // past the kick
      ASSERT_NEAR(ropeLength(), L, 0.15f) << "step " << i;
    }
  }
  EXPECT_LT(maxE, e0 + 0.02f * std::fabs(e0));
  EXPECT_GT(maxX, 1.f);  // it swung both ways
  EXPECT_LT(minX, -1.f);
  // The hook turns with the rope: its up axis points at the pivot.
  Vec3 toPivot = glm::normalize(tip->node().position() - hook->node().transformPoint(kAnchor));
  EXPECT_GT(glm::dot(hook->node().up(), toPivot), 0.98f);
}

TEST_F(HookFixture, ALightHookOnALongRopeStaysStillAtRest) {
  // A light hook far below the tip is where a solver that over-corrects by turning the hook
  // feeds a nudge back on itself each step until the hook is flung about.
  hook->getComponent<BoxCollider>()->size = Vec3(0.3f);
  hookBody->mass = 150.f;
  joint->linearLimit.limit = 6.f;
  steps(150);
  const Vec3 rest = hook->node().position();
  hookBody->setAngularVelocity(Vec3(0.01f, 0.f, 0.f));
  float worstSpin = 0.f;
  float worstDrift = 0.f;
  for (int i = 0; i < 300; ++i) {
    steps(1);
    worstSpin = std::max(worstSpin, glm::length(hookBody->angularVelocity()));
    worstDrift = std::max(worstDrift, glm::length(hook->node().position() - rest));
  }
  EXPECT_LT(worstSpin, 0.05f);
  EXPECT_LT(worstDrift, 0.02f);
}

TEST_F(HookFixture, RemovingTheJointDropsTheHookAndConstantForcePushes) {
  joint->linearLimit.limit = 2.f;
  auto& push = hook->addComponent<ConstantForce>();
  push.force = Vec3(0.f, 200.f * 9.81f, 0.f);  // cancels its weight
  steps(100);
  float y = hook->node().position().y;
  EXPECT_GT(y, 20.f - 2.f - kAnchor.y - 0.01f + 1.9f);  // floated up, not hanging on the rope
  scene.destroy(push);
  scene.destroy(*joint);
  steps(50);
  EXPECT_LT(hook->node().position().y, y - 2.f);
}

TEST_F(HookFixture, DestroyedConnectedBodyLetsGoWithOneLogLine) {
  joint->linearLimit.limit = 2.f;
  steps(50);
  scene.destroy(*tip);
  steps(50);
  int lines = 0;
  for (const auto& l : engine.log.lines()) lines += l.find("lost its connected body") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(joint->active());
  EXPECT_LT(hook->node().position().y, 15.f);  // falling freely
  EXPECT_TRUE(isFinite(hook->node().position()));
}

TEST(FixedJoint, HoldsALoadAtItsRelativePose) {
  test::SceneRig rig{"fixed"};
  Scene& scene = *rig.scene;
  auto& hook = scene.createObject("Hook");
  hook.node().setPosition(Vec3(0.f, 10.f, 0.f));
  auto& hb = hook.addComponent<RigidBody>();
  hb.mass = 200.f;
  hb.isKinematic = true;
  auto& load = scene.createObject("Load");
  load.node().setPositionAndRotation(Vec3(0.5f, 8.f, 0.f), AngleAxis(20.f, kUp));
  load.addComponent<RigidBody>().mass = 800.f;
  load.addComponent<BoxCollider>();
  auto& fj = load.addComponent<FixedJoint>();
  fj.connectedBody = &hb;
  scene.runFrame(0.02f);
  Vec3 rel = hook.node().inverseTransformPoint(load.node().position());
  for (int i = 0; i < 100; ++i) {
    hook.node().setPosition(Vec3(0.01f * float(i), 10.f + 0.005f * float(i), 0.f));
    scene.runFrame(0.02f);
  }
  for (int i = 0; i < 50; ++i) scene.runFrame(0.02f);
  EXPECT_LT(glm::length(hook.node().inverseTransformPoint(load.node().position()) - rel), 0.05f);
  EXPECT_NEAR(load.node().eulerAngles().y, 20.f, 1.f);
  // Detaching lets it fall.
  scene.destroy(fj);
  for (int i = 0; i < 30; ++i) scene.runFrame(0.02f);
  EXPECT_LT(load.node().position().y, 7.f);
}

}  // namespace
}  // namespace og
