// A parked truck falls asleep on its wheels and wakes at once for whatever could move it; a
// truck rolling slowly and a hook swinging gently never fall asleep in mid-motion.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "tests/physics/truck_fixture.h"

namespace og {
namespace {

struct Parked {
  test::SceneRig rig{"parked"};
  Scene& scene = *rig.scene;
  SceneObject& ground = fixture::makeGround(scene);
  fixture::Truck truck = fixture::makeTruck(scene, Vec3(0.f, 1.2f, 0.f));

  /// `setup` adds what a case needs before the truck comes to rest.
  explicit Parked(const std::function<void(Parked&)>& setup = nullptr) {
    truck.drive(0.f, 0.f, 2000.f);
    if (setup) setup(*this);
    rig.frames(300);  // settles, then two seconds at rest
  }
  Vec3 at() const { return truck.root->node().position(); }
  RigidBody& crate(Vec3 offset) {
    SceneObject& o = scene.createObject("Crate");
    o.node().setPosition(at() + offset);
    auto& b = o.addComponent<RigidBody>();
    b.mass = 2000.f;
    o.addComponent<BoxCollider>();
    return b;
  }
};

TEST(VehicleSleep, AParkedTruckSleepsAndStaysPutUntilSomethingChanges) {
  Parked p;
  ASSERT_TRUE(p.truck.body->isSleeping());
  const Vec3 at = p.at();
  for (int i = 0; i < 100; ++i) {
    p.truck.drive(0.f, 0.f, 2000.f);  // the same settings written again every frame
    p.rig.frame();
  }
  EXPECT_TRUE(p.truck.body->isSleeping());
  EXPECT_EQ(p.at(), at);
  for (const PhysicsWheel* w : p.truck.wheels) EXPECT_TRUE(w->isGrounded()) << "its wheels keep their ground asleep";
}

TEST(VehicleSleep, WakesForWhatCouldMoveIt) {
  struct Case {
    const char* what;
    std::function<void(Parked&)> setup, act;
    int within;   // frames until it is awake
    float moves;  // metres it should have gone a second after that, at least
  } cases[] = {
      {"throttle", nullptr, [](Parked& p) { p.truck.drive(4000.f, 0.f, 0.f); }, 1, 0.05f},
      {"steering", nullptr, [](Parked& p) { p.truck.drive(0.f, 20.f, 2000.f); }, 1, 0.f},
      {"brake let off", nullptr, [](Parked& p) { p.truck.drive(0.f, 0.f, 0.f); }, 1, 0.f},
      {"a push", nullptr, [](Parked& p) { p.truck.body->addForce(Vec3(0.f, 0.f, 12000.f * 0.5f), ForceMode::Impulse); }, 1, 0.05f},
      {"a wheel remounted", nullptr, [](Parked& p) { p.truck.wheels[0]->node().setLocalPosition(Vec3(-1.2f, -0.2f, 3.f)); }, 1, 0.f},
      {"the ground moved", nullptr, [](Parked& p) { p.ground.node().setPosition(Vec3(0.f, -1.f, 0.f)); }, 1, 0.3f},
      {"the ground taken away", nullptr, [](Parked& p) { p.scene.destroy(p.ground); }, 1, 1.f},
      {"a crate slid into it", [](Parked& p) { p.crate(Vec3(3.f, -0.6f, 0.f)); },
       [](Parked& p) { p.scene.find("Crate")->getComponent<RigidBody>()->setVelocity(Vec3(-3.f, 0.f, 0.f)); }, 40, 0.f},
      {"a joint pulled",
       [](Parked& p) {
         RigidBody& weight = p.crate(Vec3(0.f, 0.f, 4.6f));
         weight.mass = 100.f;
         weight.object().addComponent<FixedJoint>().connectedBody = p.truck.body;
       },
       [](Parked& p) { p.scene.find("Crate")->getComponent<RigidBody>()->setVelocity(Vec3(0.f, 0.f, 3.f)); }, 1, 0.f},
  };
  for (const Case& c : cases) {
    Parked p(c.setup);
    ASSERT_TRUE(p.truck.body->isSleeping()) << c.what;
    const Vec3 from = p.at();
    c.act(p);
    p.rig.frames(c.within + 1);
    EXPECT_FALSE(p.truck.body->isSleeping()) << c.what;
    p.rig.frames(50);
    EXPECT_GE(glm::distance(p.at(), from), c.moves) << c.what;
  }
}

TEST(VehicleSleep, SlowMotionGoesOn) {
  {
    Parked p;
    p.truck.drive(0.f, 0.f, 0.f);
    p.truck.body->setVelocity(p.truck.root->node().forward() * 0.3f);
    p.rig.frames(200);  // Bullet's own rule stops a body below 0.8 m/s after two seconds
    EXPECT_FALSE(p.truck.body->isSleeping());
    EXPECT_GT(p.truck.forwardSpeed(), 0.2f) << "still rolling";
  }
  {
    // A hook swinging a few centimetres from a tip that stands still.
    test::SceneRig rig{"swing"};
    Scene& scene = *rig.scene;
    SceneObject& tip = scene.createObject("Tip");
    tip.node().setPosition(Vec3(0.f, 10.f, 0.f));
    tip.addComponent<RigidBody>().isKinematic = true;
    SceneObject& hook = scene.createObject("Hook");
    hook.node().setPosition(Vec3(0.f, 6.f, 0.f));
    auto& body = hook.addComponent<RigidBody>();
    body.mass = 200.f;
    hook.addComponent<BoxCollider>().size = Vec3(0.4f);
    auto& rope = hook.addComponent<SixDofJoint>();
    rope.connectedBody = tip.getComponent<RigidBody>();
    rope.anchor = Vec3(0.f, 4.f, 0.f);
    rope.xMotion = rope.yMotion = rope.zMotion = JointMotion::Locked;
    rig.frames(5);
    body.setVelocity(Vec3(0.1f, 0.f, 0.f));
    float fastest = 0.f;
    for (int i = 0; i < 300; ++i) {
      rig.frame();
      if (i >= 200) fastest = std::max(fastest, glm::length(body.velocity()));
    }
    EXPECT_FALSE(body.isSleeping());
    EXPECT_GT(fastest, 0.05f) << "still swinging after four seconds";
  }
}

}  // namespace
}  // namespace og
