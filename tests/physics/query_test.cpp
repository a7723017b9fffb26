// Ray casts, kinematic switching, the character mover and refused bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "truck_fixture.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// Each test gets its own fixture, so bodies and log lines never carry over between tests. The
// references bind to the rig's members, so rig has to stay declared above them: members are
// initialised in declaration order.
struct QueryFixture : ::testing::Test {
  test::SceneRig rig{"query"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
  void steps(int n) {
    rig.frames(n);
  }
  float time() const { return float(engine.time.time); }
  // Counts matching lines, not matches: a line holding the text twice still adds one, since each
  // comparison adds 0 or 1.
  int logCount(const std::string& part) const {
    int n = 0;
    for (const auto& l : engine.log.lines()) n += l.find(part) != std::string::npos;
    return n;
  }
};

// The casts run without a steps() call in this test, so the world has to answer for colliders that
// were only just added.
TEST_F(QueryFixture, RaycastTable) {
  fixture::makeGround(scene, 0.2f);
  auto& ball = scene.createObject("Ball");
  ball.node().setPosition(Vec3(5.f, 1.f, 0.f));
  ball.addComponent<SphereCollider>().radius = 0.5f;
  auto& zone = scene.createObject("Zone");
  zone.node().setPosition(Vec3(-5.f, 1.f, 0.f));
  auto& zb = zone.addComponent<BoxCollider>();
  zb.size = Vec3(2.f);
  zb.isTrigger = true;
  auto& ramp = scene.createObject("Ramp");
  ramp.node().setPosition(Vec3(0.f, 0.f, 10.f));
  ramp.addComponent<MeshCollider>().mesh = "plane";  // 10 m square at y = 0 ... raised below
  // The cast has to see the later pose: from y 5 it meets the mesh at y 2 after 3 m, while a mesh
  // left at 0 would give 5.
  ramp.node().setPosition(Vec3(0.f, 2.f, 10.f));
  struct Case {
    const char* name;
    Vec3 origin, dir;
    float maxDist;
    bool triggers;
    const char* hitObject;  // nullptr: no hit
    // Read only for rows that expect a hit; the others carry fillers.
    float distance;
    Vec3 normal;
  };
  // Distances run from the origin to the near surface: the ball at x 5 with radius 0.5 is met at
  // 4.5, the zone's face at x -4 after 4. The mesh row passes a direction of length 2 and still
  // expects 3, so distance is in metres, not in multiples of the direction.
  const Case cases[] = {
      {"down onto ground", {0, 5, 0}, {0, -1, 0}, 10.f, false, "Ground", 5.f, {0, 1, 0}},
      {"too short", {0, 5, 0}, {0, -1, 0}, 4.f, false, nullptr, 0.f, {}},
      {"sideways at ball", {0, 1, 0}, {1, 0, 0}, 10.f, false, "Ball", 4.5f, {-1, 0, 0}},
      {"trigger skipped", {0, 1, 0}, {-1, 0, 0}, 10.f, false, nullptr, 0.f, {}},
      {"trigger asked for", {0, 1, 0}, {-1, 0, 0}, 10.f, true, "Zone", 4.f, {1, 0, 0}},
      {"mesh from above", {0, 5, 10}, {0, -2, 0}, 10.f, false, "Ramp", 3.f, {0, 1, 0}},
      {"zero direction", {0, 5, 0}, {0, 0, 0}, 10.f, false, nullptr, 0.f, {}},
  };
  auto& world = scene.system<PhysicsWorld>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool got = world.raycast(c.origin, c.dir, c.maxDist, hit, c.triggers);
    ASSERT_EQ(got, c.hitObject != nullptr);
    if (!got) continue;
    // Has to be an ASSERT, because the next line dereferences the collider.
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->object().name(), c.hitObject);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // For unit normals the dot product reaches 1 only when both point the same way, so a flipped
    // normal gives -1 and fails. The tolerance allows about 2.5 degrees.
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.f, 1e-3f);
  }
}

TEST_F(QueryFixture, KinematicSwitchKeepsThePose) {
  auto& o = scene.createObject("Crate");
  o.node().setPosition(Vec3(0.f, 10.f, 0.f));
  auto& rb = o.addComponent<RigidBody>();
  o.addComponent<BoxCollider>();
  // Half a second of free fall is about 1.2 m, which leaves the crate near y 8.8.
  steps(25);
  Vec3 p = o.node().position();
  EXPECT_LT(p.y, 9.5f);
  rb.setKinematic(true);
  steps(25);
  EXPECT_EQ(o.node().position(), p);  // frozen where it was
  o.node().setPosition(Vec3(3.f, 8.f, 0.f));  // a kinematic body follows its node
  steps(2);
  EXPECT_EQ(o.node().position(), Vec3(3.f, 8.f, 0.f));
  // The speed from the first fall, near 4.9 m/s, must not come back here. One step from rest adds
  // only about 0.2 m/s and drops the crate some 4 mm, inside both limits below.
  rb.setKinematic(false);
  steps(1);
  EXPECT_NEAR(o.node().position().x, 3.f, 1e-4f);
  EXPECT_NEAR(o.node().position().y, 8.f, 0.02f);  // falls from there, at rest to begin with
  EXPECT_GT(rb.velocity().y, -0.5f);
}

TEST_F(QueryFixture, KinematicCompoundKeepsItsPartsWhereTheNodesAre) {
  // A kinematic arm of two boxes, one on the body's node and one on a child, moved by its node.
  auto& arm = scene.createObject("Arm");
  arm.addComponent<RigidBody>().isKinematic = true;
  arm.addComponent<BoxCollider>();
  auto& tip = scene.createObject("Tip", &arm);
  tip.node().setLocalPosition(Vec3(3.f, 0.f, 0.f));
  tip.addComponent<BoxCollider>();
  steps(2);
  auto& world = scene.system<PhysicsWorld>();
  // Height of whatever lies under x, or -1 when the ray finds nothing. The parts' tops are at 0.5,
  // so a miss can't pass for a hit.
  auto topAt = [&](float x) {
    RaycastHit hit;
    return world.raycast(Vec3(x, 5.f, 0.f), -kUp, 10.f, hit) ? hit.point.y : -1.f;
  };
  // A long jump, a nudge shorter than a box, then a long way back. At x 10 the parts cover 9.5 to
  // 10.5 and 12.5 to 13.5, so the probe at 11.5 falls in the gap.
  for (Vec3 to : {Vec3(10.f, 0.f, 0.f), Vec3(10.2f, 0.f, 0.f), Vec3(-4.f, 0.f, 0.f)}) {
    arm.node().setPosition(to);
    steps(2);
    EXPECT_NEAR(topAt(to.x), 0.5f, 1e-3f) << "body part at x " << to.x;
    EXPECT_NEAR(topAt(to.x + 3.f), 0.5f, 1e-3f) << "child part at x " << to.x + 3.f;
    EXPECT_EQ(topAt(to.x + 1.5f), -1.f) << "nothing between the parts";
  }
}

TEST_F(QueryFixture, CharacterSlidesAlongWallsAndClimbsSmallLedges) {
  fixture::makeGround(scene, 0.2f);
  auto& wall = scene.createObject("Wall");
  wall.node().setPosition(Vec3(0.f, 1.f, 3.f));
  wall.addComponent<BoxCollider>().size = Vec3(20.f, 2.f, 0.2f);
  auto& ledge = scene.createObject("Ledge");
  ledge.node().setPosition(Vec3(5.f, 0.1f, 0.f));
  ledge.addComponent<BoxCollider>().size = Vec3(2.f, 0.2f, 2.f);
  auto& tall = scene.createObject("Tall");
  tall.node().setPosition(Vec3(-5.f, 0.5f, 0.f));
  tall.addComponent<BoxCollider>().size = Vec3(2.f, 1.f, 2.f);
  auto& man = scene.createObject("Walker");
  man.node().setPosition(Vec3(0.f, 2.f, 0.f));
  auto& mover = man.addComponent<CharacterMover>();
  mover.center = Vec3(0.f, 1.f, 0.f);
  mover.radius = 0.3f;
  // Falling 2 m takes about 0.64 s and the loop lasts 1.2 s. The move is called every frame even
  // at zero speed, because the fall happens through it.
  for (int i = 0; i < 60; ++i) {  // falls onto the ground under the mover's own gravity
    mover.simpleMove(Vec3(0.f));
    steps(1);
  }
  EXPECT_TRUE(mover.isGrounded());
  EXPECT_NEAR(man.node().position().y, 0.f, 0.05f);
  for (int i = 0; i < 100; ++i) {  // diagonally into the wall: slides along it in x
    mover.simpleMove(Vec3(1.f, 0.f, 1.f));
    steps(1);
  }
  Vec3 p = man.node().position();
  // The wall's near face is at z 2.9 and the mover's radius keeps its centre 0.3 short of that, so
  // 2.6 plus a small tolerance.
  EXPECT_LT(p.z, 3.f - 0.1f - 0.3f + 0.01f);
  // Two seconds at 1 m/s in x would give 2 m, so the wall may cost only a little of the sideways
  // motion.
  EXPECT_GT(p.x, 1.5f);
  man.node().setPosition(Vec3(2.f, p.y, 0.f));  // away from the wall, in line with the ledge
  float highest = 0.f;
  while (man.node().position().x < 5.f) {  // onto the 0.2 m ledge
    mover.simpleMove(Vec3(1.f, 0.f, 0.f));
    steps(1);
    highest = std::max(highest, man.node().position().y);
    // Ends the loop if the walker gets stuck before the ledge; otherwise the while condition would
    // never turn false.
    ASSERT_LT(time(), 20.f);
  }
  EXPECT_NEAR(highest, 0.2f, 0.05f);
  for (int i = 0; i < 400; ++i) {  // back west into the 1 m block: stopped
    mover.simpleMove(Vec3(-1.f, 0.f, 0.f));
    steps(1);
  }
  EXPECT_GT(man.node().position().x, -4.f - 0.3f - 0.05f);
  EXPECT_NEAR(man.node().position().y, 0.f, 0.05f);
}

TEST_F(QueryFixture, BadInputIsRefusedWithOneLogLineAndNoNaN) {
  fixture::makeGround(scene, 0.2f);
  auto& heavy = scene.createObject("NoMass");
  heavy.node().setPosition(Vec3(0.f, 2.f, 0.f));
  auto& rb = heavy.addComponent<RigidBody>();
  rb.mass = 0.f;
  heavy.addComponent<BoxCollider>();
  auto& flat = scene.createObject("Flat");
  flat.node().setPosition(Vec3(3.f, 2.f, 0.f));
  flat.addComponent<RigidBody>();
  flat.addComponent<BoxCollider>().size = Vec3(1.f, 0.f, 1.f);
  auto& flung = scene.createObject("Flung");
  flung.node().setPosition(Vec3(-3.f, 2.f, 0.f));
  auto& frb = flung.addComponent<RigidBody>();
  flung.addComponent<SphereCollider>();
  steps(10);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The NaNs arrive once the body is already running, unlike the zero mass and the flat box, which
  // are there from its first frame.
  frb.setVelocity(Vec3(nan, 0.f, 0.f));
  flung.node().setPosition(Vec3(nan, 1.f, 0.f));
  steps(100);
  // An exact count after 110 frames: a complaint repeated every step would fail as surely as a
  // missing one.
  EXPECT_EQ(logCount("NoMass: mass 0"), 1);
  EXPECT_EQ(logCount("/Flat refused"), 1);
  EXPECT_EQ(logCount("velocity with NaN on /Flung refused"), 1);
  EXPECT_EQ(logCount("/Flung was given a NaN pose"), 1);
  // Flung's node was itself written with NaN, so a finite position here means the bad pose was
  // replaced, not just ignored by the body.
  for (SceneObject* o : {&heavy, &flat, &flung}) EXPECT_TRUE(isFinite(o->node().position())) << o->name();
  EXPECT_NEAR(heavy.node().position().y, 0.5f, 0.05f);  // fell with the mass it kept and rests
}

TEST(StaticColliderTest, AChangeWrittenThroughASetterAfterStartReachesTheWorld) {
  // Static colliders at rest are skipped by the world's sync: a setter or a moved node must
  // still bring the change over. The ray comes down from y = 10 onto a 2 m box at the origin.
  struct Case {
    const char* name;
    std::function<void(BoxCollider&, SceneObject& parent)> change;
    float distance;  // negative: no hit
  };
  // The untouched box has its top at y 1, so the ray travels 9. Height 4 or a centre raised by 1
  // puts the top at 2, giving 8; the parent at y 3 puts it at 4, giving 6; doubling the parent's y
  // scale gives 8 again.
  const Case cases[] = {
      {"unchanged", [](BoxCollider&, SceneObject&) {}, 9.f},
      {"size", [](BoxCollider& b, SceneObject&) { b.setSize(Vec3(2.f, 4.f, 2.f)); }, 8.f},
      {"centre", [](BoxCollider& b, SceneObject&) { b.setCenter(Vec3(0.f, 1.f, 0.f)); }, 8.f},
      {"made a trigger", [](BoxCollider& b, SceneObject&) { b.setTrigger(true); }, -1.f},
      {"parent moved", [](BoxCollider&, SceneObject& p) { p.node().setPosition(Vec3(0.f, 3.f, 0.f)); }, 6.f},
      {"parent scaled", [](BoxCollider&, SceneObject& p) { p.node().setLocalScale(Vec3(1.f, 2.f, 1.f)); }, 8.f},
      {"turned off and on", [](BoxCollider& b, SceneObject&) { b.setEnabled(false); b.setEnabled(true); }, 9.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each row, so one change can't affect the next.
    test::SceneRig rig{"static"};
    auto& parent = rig.scene->createObject("Parent");
    auto& post = rig.scene->createObject("Post");
    // The box hangs under a parent so that two rows can change its world pose without any call on
    // the collider.
    post.node().setParent(&parent.node(), false);
    auto& box = post.addComponent<BoxCollider>();
    box.size = Vec3(2.f);
    // The collider has to be started and at rest first; a change made earlier would simply be
    // picked up at start and prove nothing about the setters.
    rig.frames(5);
    c.change(box, parent);
    // One frame is all a change gets to reach the world.
    rig.frames(1);
    RaycastHit hit;
    // The triggers argument is left at its default, which must skip triggers for the trigger row
    // to expect no hit.
    const bool hitSomething = rig.scene->system<PhysicsWorld>().raycast(Vec3(0.f, 10.f, 0.f), -kUp, 20.f, hit);
    EXPECT_EQ(hitSomething, c.distance >= 0.f);
    if (hitSomething) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace og
