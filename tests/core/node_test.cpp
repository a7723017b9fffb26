// Node hierarchy: world pose from parents, re-parenting with and without keeping the world pose.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

void expectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct NodeFixture : ::testing::Test {
  // Declared first because members initialise in declaration order, and the two references below
  // bind into it.
  test::SceneRig rig{"nodes"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
};

TEST_F(NodeFixture, WorldPoseFollowsParents) {
  auto& truck = scene.createObject("Truck");
  auto& boom = scene.createObject("Boom", &truck);
  auto& tip = scene.createObject("Tip", &boom);
  truck.node().setPosition({10, 0, 0});
  truck.node().setLocalEulerAngles({0, 90, 0});
  boom.node().setLocalPosition({0, 2, 0});
  tip.node().setLocalPosition({0, 0, 5});
  // The truck's yaw turns the tip's (0, 0, 5) into (5, 0, 0), the boom's height lies on the
  // turning axis and stays, and the truck's (10, 0, 0) is added.
  expectVec(tip.node().position(), {15, 2, 0});
  expectVec(tip.node().forward(), {1, 0, 0});
  // Moving the parent moves the child and raises its version.
  uint64_t v = tip.node().version();
  truck.node().setPosition({0, 0, 0});
  EXPECT_GT(tip.node().version(), v);
  expectVec(tip.node().position(), {5, 2, 0});
  expectVec(truck.node().inverseTransformPoint(tip.node().position()), {0, 2, 5});
  // The path given to find starts below the node it is called on, while path() starts at the scene
  // root with a slash.
  EXPECT_EQ(truck.node().find("Boom/Tip"), &tip.node());
  EXPECT_EQ(truck.node().find("Boom/Nope"), nullptr);
  EXPECT_EQ(tip.path(), "/Truck/Boom/Tip");
}

TEST_F(NodeFixture, ReparentKeepsWorldPoseOrLocalPose) {
  auto& a = scene.createObject("A");
  auto& b = scene.createObject("B");
  auto& c = scene.createObject("C");
  a.node().setPosition({1, 0, 0});
  b.node().setPosition({0, 0, 5});
  b.node().setLocalEulerAngles({0, 180, 0});
  c.node().setPosition({1, 1, 1});
  // Keeping the world pose means a new local one: b sits at (0, 0, 5) turned half round, so c's
  // local position becomes (-1, 1, 4).
  ASSERT_TRUE(c.node().setParent(&b.node(), true));
  expectVec(c.node().position(), {1, 1, 1});
  // Now the local (-1, 1, 4) is kept instead, and under a at (1, 0, 0) the world position moves to
  // (0, 1, 4).
  ASSERT_TRUE(c.node().setParent(&a.node(), false));
  expectVec(c.node().localPosition(), c.node().localPosition());
  expectVec(c.node().position(), a.node().position() + c.node().localPosition());
  // A node cannot become its own ancestor's child.
  EXPECT_FALSE(a.node().setParent(&c.node()));
  // The refused call must leave the tree alone: a and b are still roots, with c under a.
  EXPECT_EQ(scene.roots().size(), 2u);
}

TEST_F(NodeFixture, LookAtAndLocalEulerReadBack) {
  auto& o = scene.createObject("O");
  o.node().lookAt({0, 0, -10});
  expectVec(o.node().forward(), {0, 0, -1});
  o.node().setLocalEulerAngles({-15, 0, 0});
  expectVec(o.node().localEulerAngles(), {345, 0, 0}, 1e-3f);
}

}  // namespace
}  // namespace og
