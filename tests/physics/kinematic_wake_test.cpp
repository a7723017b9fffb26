// A hook asleep on its rope under a kinematic boom tip wakes when the tip moves, and so does the
// load hanging from the hook: the boom never leaves them hanging in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

constexpr Vec3 kAnchor{0.f, 0.62f, 0.f};
constexpr float kRope = 4.f;
constexpr float kDt = 0.02f;

// A boom pivot (no body) carrying a kinematic tip; the hook hangs from the tip on its rope and
// a crate hangs from the hook on a fixed joint.
struct Yard {
  test::SceneRig rig{"wake"};
  Scene& scene = *rig.scene;
  SceneObject& boom = scene.createObject("Boom");
  SceneObject& tip = scene.createObject("Tip");
  SceneObject& hook = scene.createObject("Hook");
  SceneObject& load = scene.createObject("Load");
  RigidBody* hookBody = nullptr;
  RigidBody* loadBody = nullptr;

  Yard() {
    boom.node().setPosition(Vec3(0.f, 2.f, 0.f));
    tip.node().setParent(&boom.node());
    tip.node().setLocalPosition(Vec3(0.f, 10.f, 8.f));
    tip.addComponent<RigidBody>().isKinematic = true;
    const Vec3 tipAt = tip.node().position();
    hook.node().setPosition(tipAt - kAnchor);
    hookBody = &hook.addComponent<RigidBody>();
    hookBody->mass = 200.f;
    hook.addComponent<BoxCollider>().size = Vec3(0.4f, 0.6f, 0.4f);
    auto& rope = hook.addComponent<SixDofJoint>();
    rope.xMotion = rope.zMotion = rope.angularYMotion = JointMotion::Locked;
    rope.yMotion = JointMotion::Limited;
    rope.connectedBody = tip.getComponent<RigidBody>();
    rope.anchor = kAnchor;
    rope.linearLimit.limit = kRope;
    load.node().setPosition(tipAt - kAnchor - Vec3(0.f, kRope + 1.2f, 0.f));
    loadBody = &load.addComponent<RigidBody>();
    loadBody->mass = 500.f;
    load.addComponent<BoxCollider>().size = Vec3(1.f);
    // Hooked once the hook hangs at the end of its rope.
    steps(100);
    load.node().setPosition(hook.node().position() - Vec3(0.f, 1.2f, 0.f));
    load.addComponent<FixedJoint>().connectedBody = hookBody;
  }
  void steps(int n) {
    rig.frames(n, kDt);
  }
  float ropeLength() const { return glm::length(tip.node().position() - hook.node().transformPoint(kAnchor)); }
  float loadGap() const { return glm::length(hook.node().position() - load.node().position()); }
};

struct Move {
  const char* name;
  std::function<void(Yard&, float t)> at;  // pose of the boom t seconds into the move
  float seconds;
};

TEST(KinematicWake, ARestingHookAndItsLoadFollowTheBoom) {
  const Move moves[] = {
      {"luff", [](Yard& y, float t) { y.boom.node().setLocalRotation(AngleAxis(-8.f * t, kRight)); }, 3.f},
      {"slew", [](Yard& y, float t) { y.boom.node().setLocalRotation(AngleAxis(20.f * t, kUp)); }, 3.f},
      {"telescope", [](Yard& y, float t) { y.tip.node().setLocalPosition(Vec3(0.f, 10.f, 8.f + 1.5f * t)); }, 4.f},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    Yard y;
    y.steps(250);  // five seconds at rest: both bodies fall asleep
    ASSERT_FALSE(y.hookBody->bulletBody()->isActive());
    ASSERT_FALSE(y.loadBody->bulletBody()->isActive());
    const float gap = y.loadGap();
    Vec3 lastTip = y.tip.node().position();
    float worstRope = 0.f, worstGap = 0.f, peakTip = 0.f, peakHook = 0.f;
    const int frames = int(m.seconds / kDt);
    SixDofJoint& rope = *y.hook.getComponent<SixDofJoint>();
    // The move, a second of swinging out, then one winch step and another second.
    for (int i = 1; i <= frames + 100; ++i) {
      if (i <= frames) m.at(y, float(i) * kDt);
      if (i == frames + 50) rope.linearLimit.limit += 0.02f;
      y.steps(1);
      const Vec3 tipAt = y.tip.node().position();
      const float tipSpeed = glm::length(tipAt - lastTip) / kDt;
      lastTip = tipAt;
      worstRope = std::max(worstRope, std::fabs(y.ropeLength() - rope.linearLimit.limit));
      worstGap = std::max(worstGap, std::fabs(y.loadGap() - gap));
      peakTip = std::max(peakTip, tipSpeed);
      peakHook = std::max(peakHook, glm::length(y.hookBody->velocity()));
    }
    EXPECT_LT(worstRope, 0.1f);
    EXPECT_LT(worstGap, 0.1f);
    // What the hook may gain on the tip is its swing, never a yank back onto the rope.
    // A sudden start swings the hook back by at most the tip's own speed.
    EXPECT_LT(peakHook, 2.f * peakTip);
  }
}

}  // namespace
}  // namespace og
