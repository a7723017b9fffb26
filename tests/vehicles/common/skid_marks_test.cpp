#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/render/line_strip.h"
#include "tests/support/vehicle_rig.h"
#include "vehicles/common/movement.h"
#include "vehicles/common/skid_marks.h"

namespace og::test {
namespace {

// Templates are empty objects named after themselves; "missing" is not a template.
struct NamedTemplates : Instantiator {
  SceneObject* instantiate(Scene& scene, const std::string& prefab, Node* parent, const InstancePose& pose) override {
    if (prefab == "missing") return nullptr;
    SceneObject& o = scene.createObject(prefab, parent ? &parent->object() : nullptr);
    o.node().setPositionAndRotation(pose.position, pose.rotation);
    return &o;
  }
  SceneObject* clone(Scene&, const SceneObject&, Node*) override { return nullptr; }
};

// One wheel under a heavy body with no tyre grip, pushed sideways at a set speed each frame, so
// the wheel's sideways slip is atan(speed) and nothing slows it.
struct SkidRig : VehicleRig {
  NamedTemplates templates;
  SceneObject* ground = nullptr;
  WheeledBody car;
  SkidMarks* marks = nullptr;

  explicit SkidRig(const char* groundTag = "Road") {
    engine.instantiator = &templates;
    scene->beginLoad();
    ground = &addGround();
    ground->setTag(groundTag);
    WheeledBodySpec setup;
    setup.position = Vec3(0.f, 0.9f, 0.f);
    setup.mass = 800.f;
    setup.mounts = {Vec3(0.f, -0.5f, 0.f)};
    setup.body = [](RigidBody& b) { b.angularDrag = 50.f; };
    setup.wheel = [](PhysicsWheel& w) {
      w.forwardFriction.stiffness = 0.f;
      w.sidewaysFriction.stiffness = 0.f;
    };
    car = addWheeledBody(setup);
    SceneObject& at = object("SkidPoint", &car.wheels[0]->object());
    marks = &at.addComponent<SkidMarks>();
    marks->CorrespondingCollider = car.wheels[0];
    marks->skidMarkPrefab = "mark";
    marks->roadFX = "dust";
    scene->endLoad();
    for (int i = 0; i < 40; ++i) slide(0.f);  // settle on the suspension
  }

  /// One frame sliding at the sideways slip `slip`; returns the slip the wheel reports.
  float slide(float slip) {
    Vec3 v = car.body->velocity();
    car.body->setVelocity(Vec3(std::tan(slip), v.y, 0.f));
    frame();
    WheelHit hit;
    return car.wheels[0]->getGroundHit(hit) ? hit.sidewaysSlip : -1.f;
  }
  int made(const char* name) const {
    int n = 0;
    for (SceneObject* o : scene->objectsInOrder()) n += o->name() == name ? 1 : 0;
    return n;
  }
};

TEST(SkidMarks, StartsStrictlyAboveOnSlipGoesOnBetweenAndEndsAtOffSlip) {
  SkidRig r;
  r.marks->onSlip = 10.f;
  const float s = r.slide(0.2f);
  ASSERT_NEAR(s, 0.2f, 1e-3f);
  r.marks->onSlip = s;  // exactly at the threshold: no skid
  ASSERT_EQ(r.slide(0.2f), s);
  EXPECT_FALSE(r.marks->skiding);
  EXPECT_EQ(r.made("skid"), 0);
  r.marks->onSlip = 0.07f;
  r.slide(0.2f);
  ASSERT_TRUE(r.marks->skiding);
  ASSERT_TRUE(r.marks->skid);
  EXPECT_EQ(r.marks->skid->node().parent(), &r.marks->node()) << "made on the wheel";
  r.slide(0.05f);  // between the thresholds: the skid goes on and the mark follows in the world
  EXPECT_TRUE(r.marks->skiding);
  r.slide(0.2f);
  EXPECT_EQ(r.marks->skid->node().parent(), nullptr);
  EXPECT_NEAR(glm::distance(r.marks->skid->node().position(), r.marks->node().position()), 0.f, 1e-4f);
  EXPECT_EQ(r.made("skid"), 1) << "one skid, one mark";
  const float low = r.slide(0.011f);
  EXPECT_TRUE(r.marks->skiding) << "above offSlip";
  r.marks->offSlip = low;  // at offSlip exactly: the skid ends
  r.slide(0.011f);
  EXPECT_FALSE(r.marks->skiding);
  const Vec3 left = r.marks->skid->node().position();
  r.slide(0.f);
  EXPECT_EQ(r.marks->skid->node().position(), left) << "the last mark stays where it was";
}

TEST(SkidMarks, RoadEffectOnlyOnARoad) {
  struct Case {
    const char* tag;
    bool withFx;
    bool dust;
  } cases[] = {{"Road", true, true}, {"Untagged", true, false}, {"Road", false, false}};
  for (const Case& c : cases) {
    SkidRig r(c.tag);
    if (!c.withFx) r.marks->roadFX.clear();
    r.slide(0.3f);
    EXPECT_TRUE(r.marks->skiding) << c.tag;
    EXPECT_EQ(r.made("dust"), c.dust ? 1 : 0) << c.tag << " fx " << c.withFx;
    EXPECT_EQ(bool(r.marks->road), c.dust);
  }
}

TEST(SkidMarks, MissingTemplateLeavesTheSkidOffAndTheNextFrameTriesAgain) {
  SkidRig r;
  r.marks->skidMarkPrefab = "missing";
  r.slide(0.3f);
  EXPECT_FALSE(r.marks->skiding);
  r.marks->skidMarkPrefab = "mark";
  r.slide(0.3f);
  EXPECT_TRUE(r.marks->skiding);
}

TEST(SkidMarks, KeepsABoundedNumberPerWheelAndRemovesTheOldestFirst) {
  SkidRig r;
  r.marks->maxMarks = 3;
  std::vector<Ref<SceneObject>> made, dust;
  for (int i = 0; i < 5; ++i) {
    r.slide(0.3f);
    made.push_back(r.marks->skid);
    dust.push_back(r.marks->road);
    r.slide(0.f);
  }
  r.frame();  // destroys are applied at the end of the frame
  EXPECT_EQ(r.marks->markCount(), 3);
  EXPECT_EQ(r.made("skid"), 3);
  EXPECT_EQ(r.made("dust"), 3);
  EXPECT_FALSE(made[0] || made[1] || dust[0] || dust[1]) << "the two oldest are gone";
  EXPECT_TRUE(made[2] && made[3] && made[4]);
}

TEST(SkidTrail, GrowsOnTheGroundWhileItsMarkMovesAndNotWhileItRests) {
  SkidRig r;
  SceneObject& mark = r.object("Trail", &r.car.body->object());
  auto& line = mark.addComponent<LineStrip>();
  auto& trail = mark.addComponent<SkidTrail>();
  trail.spacing = 0.02f;
  r.frame();
  ASSERT_EQ(line.positionCount(), 1) << "the first point when it starts";
  for (int i = 0; i < 20; ++i) r.slide(0.3f);
  const int moved = line.positionCount();
  EXPECT_GE(moved, 5) << "about 0.12 m slid at 0.02 m a point";
  for (const Vec3& p : line.positions) EXPECT_NEAR(p.y, trail.lift, 1e-3f) << "on the ground, lifted";
  r.car.body->setVelocity(Vec3(0.f));
  for (int i = 0; i < 100; ++i) r.frame();
  const int resting = line.positionCount();
  EXPECT_LE(resting, moved + 1) << "only what the stop still slid";
  for (int i = 0; i < 20; ++i) r.frame();
  EXPECT_EQ(line.positionCount(), resting);
  for (int i = 0; i < 20; ++i) r.slide(0.3f);
  EXPECT_GT(line.positionCount(), resting) << "moving again, it grows again";
}

TEST(Movement, FrameAmountsAreAppliedInEveryPhysicsStep) {
  // One physics step per frame at a 0.02 s frame, two at 0.04 s: the same throttle moves twice
  // as far per second at the slower frame rate.
  struct Case {
    float dt;
    float metresPerSecond;
  } cases[] = {{0.02f, 10.f}, {0.04f, 20.f}};
  for (const Case& c : cases) {
    SceneRig r;
    r.scene->beginLoad();
    SceneObject& o = r.object("Mover");
    o.node().setLocalRotation(Euler(0.f, 90.f, 0.f));  // forward is +x
    auto& m = o.addComponent<Movement>();
    r.scene->endLoad();
    FrameInput f;
    f.axes = {{AnalogAxis::Vertical, 1.f}, {AnalogAxis::Horizontal, 0.5f}};
    r.input.applyFrame(f, c.dt);
    r.scene->runFrame(c.dt);  // the first frame only works out the amounts
    const Vec3 p0 = o.node().position();
    const float yaw0 = o.node().eulerAngles().y;
    for (int i = 0; i < 5; ++i) {
      r.input.applyFrame({}, c.dt);
      r.scene->runFrame(c.dt);
    }
    const float seconds = 5 * c.dt;
    EXPECT_NEAR(glm::distance(o.node().position(), p0), c.metresPerSecond * seconds, 1e-3f) << c.dt;
    EXPECT_NEAR(o.node().eulerAngles().y - yaw0, 0.5f * m.rotateSpeed * seconds * c.metresPerSecond / 10.f, 1e-3f);
  }
}

}  // namespace
}  // namespace og::test
