/*
 * Pushes a box vehicle off a small slab and checks that FallRecovery brings it back. EdgeRig
 * builds slab and vehicle between beginLoad and endLoad; the tests then run frames and read the
 * recovery count, the log and the vehicle's pose. One case expects a single recovery with a single
 * log line, the other expects neither.
 */
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/scene_rig.h"
#include "vehicles/common/fall_recovery.h"

namespace og::test {
namespace {

int lines(const SceneRig& r, const char* what) {
  int n = 0;
  for (const auto& l : r.engine.log.lines()) n += l.find(what) != std::string::npos;
  return n;
}

// A box vehicle on a small ground slab; shoved over the edge, it falls.
struct EdgeRig : SceneRig {
  RigidBody* body = nullptr;
  FallRecovery* net = nullptr;
  SceneObject* vehicle = nullptr;
  EdgeRig() {
    scene->beginLoad();
    auto& g = object("Ground");
    g.node().setPosition(Vec3(0.f, -0.5f, 0.f));
    g.addComponent<BoxCollider>().size = Vec3(20.f, 1.f, 20.f);
    vehicle = &object("Truck");
    // The slab's top is at -0.5 + 0.5 = 0, so a box 1 m tall centred at 0.5 starts resting on it.
    vehicle->node().setPosition(Vec3(0.f, 0.5f, 0.f));
    body = &vehicle->addComponent<RigidBody>();
    body->mass = 1000.f;
    vehicle->addComponent<BoxCollider>().size = Vec3(2.f, 1.f, 4.f);
    net = &vehicle->addComponent<FallRecovery>();
    scene->endLoad();
  }
};

TEST(FallRecovery, AVehicleBelowTheGroundIsPutBackWhereItLastStoodWithOneLine) {
  EdgeRig r;
  r.frames(50);
  r.vehicle->node().setPosition(Vec3(8.f, 0.5f, 0.f));  // driven to the slab's edge
  // These frames let x = 8 become the last safe place; without them the vehicle could return to
  // its start at x = 0.
  r.frames(50);
  r.body->setVelocity(Vec3(12.f, 0.f, 0.f));  // and on over it
  r.frames(150);
  EXPECT_EQ(r.net->recoveries(), 1);
  EXPECT_EQ(lines(r, "fell below the ground"), 1);
  const Vec3 p = r.vehicle->node().position();
  EXPECT_NEAR(p.x, 8.f, 0.5f) << "back at the last safe place";
  EXPECT_GT(p.y, 0.f);
  EXPECT_GT(r.vehicle->node().up().y, 0.95f) << "upright";
  r.frames(100);  // and it stays: no second recovery
  EXPECT_EQ(r.net->recoveries(), 1);
  EXPECT_NEAR(r.vehicle->node().position().y, 0.5f, 0.05f);
}

TEST(FallRecovery, AVehicleOnTheGroundIsLeftAlone) {
  EdgeRig r;
  r.frames(200);
  EXPECT_EQ(r.net->recoveries(), 0);
  EXPECT_EQ(lines(r, "fell below the ground"), 0);
}

}  // namespace
}  // namespace og::test
