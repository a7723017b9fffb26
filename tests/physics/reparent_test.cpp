// Moving an object with physics parts to another parent hands its colliders to the body now
// above them, with no call from the mover.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

TEST(Reparent, CollidersFollowTheBodyAboveThemAfterAParentChange) {
  test::SceneRig rig{"reparent"};
  Scene& scene = *rig.scene;
  auto& carrier = scene.createObject("Carrier");
  auto& body = carrier.addComponent<RigidBody>();
  body.useGravity = false;
  carrier.addComponent<SphereCollider>().radius = 0.25f;
  auto& part = scene.createObject("Part");
  part.node().setPosition(Vec3(2.f, 0.f, 0.f));
  auto& box = part.addComponent<BoxCollider>();
  auto& zone = scene.createObject("Zone");
  zone.node().setPosition(Vec3(-2.f, 0.f, 0.f));
  auto& trigger = zone.addComponent<BoxCollider>();
  trigger.isTrigger = true;
  scene.runFrame(0.02f);
  ASSERT_EQ(box.attachedRigidbody(), nullptr);

  part.node().setParent(&carrier.node());
  zone.node().setParent(&carrier.node());
  scene.runFrame(0.02f);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  EXPECT_EQ(trigger.attachedRigidbody(), &body);
  // The part is in the body's shape: pushing the body carries the part along.
  body.setVelocity(Vec3(0.f, 0.f, 5.f));
  for (int i = 0; i < 10; ++i) scene.runFrame(0.02f);
  RaycastHit hit;
  ASSERT_TRUE(scene.system<PhysicsWorld>().raycast(Vec3(2.f, 5.f, 1.f), Vec3(0.f, -1.f, 0.f), 10.f, hit));
  EXPECT_EQ(hit.collider, &box);
  EXPECT_EQ(hit.rigidbody, &body);

  part.node().setParent(nullptr);
  scene.runFrame(0.02f);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  const Vec3 at = part.node().position();
  for (int i = 0; i < 10; ++i) scene.runFrame(0.02f);
  EXPECT_EQ(part.node().position(), at);  // static again: the body glides on without it
  EXPECT_TRUE(scene.system<PhysicsWorld>().raycast(at + Vec3(0.f, 5.f, 0.f), Vec3(0.f, -1.f, 0.f), 10.f, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
}  // namespace og
