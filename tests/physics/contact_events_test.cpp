// Trigger and collision notifications: what arrives, to whom, and in which order.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "truck_fixture.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// Writes every notification it gets as "kind:otherObject".
class Recorder : public Component {
 public:
  std::vector<std::string>* out = nullptr;
  std::string prefix;
  void onTriggerEnter(Collider& c) override { add("tenter", c); }
  void onTriggerStay(Collider& c) override { add("tstay", c); }
  void onTriggerExit(Collider& c) override { add("texit", c); }
  void onCollisionEnter(const Collision& c) override { add("center", *c.collider); }
  void onCollisionStay(const Collision& c) override { add("cstay", *c.collider); }
  void onCollisionExit(const Collision& c) override { add("cexit", *c.collider); }

 private:
  void add(const char* kind, Collider& other) { out->push_back(prefix + kind + ":" + other.object().name()); }
};

struct ContactFixture : ::testing::Test {
  test::SceneRig rig{"contacts"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
  std::vector<std::string> events;

  void steps(int n) {
    rig.frames(n);
  }
  // Collapses runs of one event into "event xN" so sequences read at a glance.
  std::vector<std::string> runs() const {
    std::vector<std::string> out;
    std::string last;
    int count = 0;
    auto flush = [&] {
      if (count) out.push_back(count == 1 ? last : last + " x" + std::to_string(count));
    };
    for (const auto& e : events) {
      if (e == last) {
        ++count;
        continue;
      }
      flush();
      last = e;
      count = 1;
    }
    flush();
    return out;
  }
  SceneObject& zone(Vec3 at, Vec3 size) {
    auto& z = scene.createObject("Zone");
    z.node().setPosition(at);
    auto& box = z.addComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    auto& r = z.addComponent<Recorder>();
    r.out = &events;
    r.prefix = "zone.";
    return z;
  }
  // A weightless ball gliding along +x at `speed`.
  SceneObject& ball(Vec3 at, float speed) {
    auto& b = scene.createObject("Ball");
    b.node().setPosition(at);
    auto& rb = b.addComponent<RigidBody>();
    rb.useGravity = false;
    rb.angularDrag = 0.f;
    b.addComponent<SphereCollider>().radius = 0.25f;
    rb.setVelocity(Vec3(speed, 0.f, 0.f));
    scene.system<PhysicsWorld>().sync();
    rb.setVelocity(Vec3(speed, 0.f, 0.f));
    return b;
  }
};

TEST_F(ContactFixture, BodyPassingThroughTriggerEntersStaysAndExitsOnce) {
  zone(Vec3(0.f), Vec3(1.f));
  ball(Vec3(-2.f, 0.f, 0.f), 5.f);
  steps(60);
  auto r = runs();
  ASSERT_EQ(r.size(), 3u) << ::testing::PrintToString(r);
  EXPECT_EQ(r[0], "zone.tenter:Ball");
  EXPECT_EQ(r[1].rfind("zone.tstay:Ball x", 0), 0u);
  EXPECT_EQ(r[2], "zone.texit:Ball");
}

TEST_F(ContactFixture, BothSidesAndTheOwningBodyHearTheTrigger) {
  zone(Vec3(0.f), Vec3(1.f));
  // The ball's collider sits on a child; the body's object must hear about it as well.
  auto& b = scene.createObject("Ball");
  b.node().setPosition(Vec3(0.f, 3.f, 0.f));
  auto& rb = b.addComponent<RigidBody>();
  auto& child = scene.createObject("Skin", &b);
  child.addComponent<SphereCollider>().radius = 0.2f;
  auto& onBody = b.addComponent<Recorder>();
  onBody.out = &events;
  onBody.prefix = "body.";
  auto& onChild = child.addComponent<Recorder>();
  onChild.out = &events;
  onChild.prefix = "skin.";
  rb.useGravity = true;
  steps(60);
  auto has = [&](const std::string& s) { return std::find(events.begin(), events.end(), s) != events.end(); };
  EXPECT_TRUE(has("zone.tenter:Skin"));
  EXPECT_TRUE(has("skin.tenter:Zone"));
  EXPECT_TRUE(has("body.tenter:Zone"));
  EXPECT_TRUE(has("body.texit:Zone"));
}

// Each hears one kind of notification: the others' base handlers run once and are then left out.
class ExitsOnly : public Component {
 public:
  int exits = 0;
  void onTriggerExit(Collider&) override { ++exits; }
};
class StaysOnly : public Component {
 public:
  int stays = 0;
  void onTriggerStay(Collider&) override { ++stays; }
};

TEST_F(ContactFixture, AHandlerOfOneKindStillHearsItBesideComponentsWithoutHandlers) {
  auto& z = zone(Vec3(0.f), Vec3(1.f));
  z.addComponent<Component>();  // overrides nothing
  auto& exits = z.addComponent<ExitsOnly>();
  auto& b = ball(Vec3(-2.f, 0.f, 0.f), 5.f);
  auto& stays = b.addComponent<StaysOnly>();
  steps(60);
  EXPECT_EQ(exits.exits, 1);
  EXPECT_GT(stays.stays, 5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "zone.texit:Ball"), 1);
}

TEST_F(ContactFixture, ColliderDisabledOrDeactivatedInsideTriggerExits) {
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "collider disabled" : "object deactivated");
    test::SceneRig rig{"t"};
    Scene& s = *rig.scene;
    std::vector<std::string> log;
    auto& z = s.createObject("Zone");
    auto& box = z.addComponent<BoxCollider>();
    box.size = Vec3(4.f);
    box.isTrigger = true;
    auto& rec = z.addComponent<Recorder>();
    rec.out = &log;
    auto& b = s.createObject("Ball");
    auto& rb = b.addComponent<RigidBody>();
    rb.useGravity = false;
    auto& sphere = b.addComponent<SphereCollider>();
    for (int i = 0; i < 5; ++i) s.runFrame(0.02f);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "tenter:Ball");
    if (mode == 0) sphere.setEnabled(false);
    else b.setActive(false);
    log.clear();
    for (int i = 0; i < 5; ++i) s.runFrame(0.02f);
    EXPECT_EQ(log, std::vector<std::string>{"texit:Ball"});
  }
}

// Deactivates its own object on the first trigger it hears of.
class Quitter : public Component {
 public:
  int heard = 0;
  void onTriggerEnter(Collider&) override {
    ++heard;
    object().setActive(false);
  }
  void onTriggerStay(Collider&) override { ++heard; }
};

TEST_F(ContactFixture, ObjectDeactivatedByANotificationHearsNoMore) {
  auto& z = zone(Vec3(0.f), Vec3(4.f));
  auto& q = z.addComponent<Quitter>();  // after the recorder, which still hears the enter
  auto& q2 = z.addComponent<Quitter>();  // must not hear anything: its object is gone
  auto& b = scene.createObject("Ball");
  b.addComponent<RigidBody>().useGravity = false;
  b.addComponent<SphereCollider>();
  steps(3);
  EXPECT_EQ(q.heard, 1);
  EXPECT_EQ(q2.heard, 0);
  EXPECT_EQ(events, std::vector<std::string>{"zone.tenter:Ball"});
}

TEST_F(ContactFixture, RestingBoxCollidesOnceAndStays) {
  fixture::makeGround(scene, 0.2f);
  auto& crate = scene.createObject("Crate");
  crate.node().setPosition(Vec3(0.f, 1.f, 0.f));
  crate.addComponent<RigidBody>().mass = 50.f;
  crate.addComponent<BoxCollider>();
  auto& rec = crate.addComponent<Recorder>();
  rec.out = &events;
  steps(200);
  auto r = runs();
  ASSERT_GE(r.size(), 2u) << ::testing::PrintToString(r);
  EXPECT_EQ(r[0], "center:Ground");
  EXPECT_EQ(std::count(events.begin(), events.end(), "center:Ground"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "cexit:Ground"), 0);
  EXPECT_EQ(events.back(), "cstay:Ground");
}

TEST(ContactRestTest, RestingCratesStayQuietlyOnTheGroundWhenAnotherLeaves) {
  // Asleep side by side, so their pairs are kept without reading contacts; taking one away
  // moves the pairs after it along (whichever crate that is), which must not lose or mix them up.
  for (int gone = 0; gone < 3; ++gone) {
    SCOPED_TRACE("crate " + std::to_string(gone) + " leaves");
    test::SceneRig rig{"contacts"};
    Scene& scene = *rig.scene;
    fixture::makeGround(scene, 0.2f);
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 3; ++i) {
      auto& c = scene.createObject("Crate" + std::to_string(i));
      c.node().setPosition(Vec3(3.f * float(i), 0.5f, 0.f));
      c.addComponent<RigidBody>();
      c.addComponent<BoxCollider>();
      crates.push_back(&c);
    }
    rig.frames(200);
    std::vector<std::string> events;
    for (SceneObject* c : crates) {
      ASSERT_FALSE(c->getComponent<RigidBody>()->bulletBody()->isActive());
      auto& rec = c->addComponent<Recorder>();
      rec.out = &events;
      rec.prefix = c->name() + ".";
    }
    scene.destroy(*crates[size_t(gone)]);
    rig.frames(100);
    auto& world = scene.system<PhysicsWorld>();
    for (int i = 0; i < 3; ++i) {
      if (i == gone) continue;
      EXPECT_TRUE(world.touching(*crates[size_t(i)]->getComponent<BoxCollider>())) << i;
    }
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);  // at rest: no stays, and no exit
  }
}

// A body's part on the ground touches it, at rest too; one clear of it, or inside a trigger
// only, does not.
TEST_F(ContactFixture, APartTouchesTheGroundItStandsOnAndNotATrigger) {
  fixture::makeGround(scene, 0.2f);
  zone(Vec3(3.f, 1.f, 0.f), Vec3(2.f));
  auto& sled = scene.createObject("Sled");
  sled.node().setPosition(Vec3(0.f, 1.f, 0.f));
  sled.addComponent<RigidBody>().mass = 50.f;
  sled.addComponent<BoxCollider>().size = Vec3(1.f, 0.4f, 1.f);
  auto& runner = scene.createObject("Runner", &sled);
  runner.node().setLocalPosition(Vec3(0.f, -0.4f, 0.f));
  auto& low = runner.addComponent<BoxCollider>();
  low.size = Vec3(1.f, 0.4f, 1.f);
  auto& mast = scene.createObject("Mast", &sled);
  mast.node().setLocalPosition(Vec3(0.f, 0.6f, 0.f));
  auto& high = mast.addComponent<SphereCollider>();
  high.radius = 0.2f;
  auto& probe = scene.createObject("Probe");
  probe.node().setPosition(Vec3(3.f, 1.f, 0.f));
  probe.addComponent<RigidBody>().useGravity = false;
  auto& inZone = probe.addComponent<SphereCollider>();
  inZone.radius = 0.2f;
  PhysicsWorld& world = scene.system<PhysicsWorld>();
  steps(300);  // settled and asleep
  EXPECT_TRUE(world.touching(low));
  EXPECT_FALSE(world.touching(high));
  EXPECT_FALSE(world.touching(inZone));
  sled.node().setPosition(Vec3(0.f, 3.f, 0.f));
  steps(1);
  EXPECT_FALSE(world.touching(low)) << "lifted off";
}

TEST_F(ContactFixture, TwoSeparateImpactsCountTwice) {
  fixture::makeGround(scene, 0.2f);
  auto& crate = scene.createObject("Crate");
  crate.node().setPosition(Vec3(0.f, 1.f, 0.f));
  auto& rb = crate.addComponent<RigidBody>();
  crate.addComponent<BoxCollider>();
  auto& rec = crate.addComponent<Recorder>();
  rec.out = &events;
  steps(100);
  crate.node().setPosition(Vec3(0.f, 2.f, 0.f));  // lift it off and drop it again
  rb.setVelocity(Vec3(0.f));
  steps(100);
  EXPECT_EQ(std::count(events.begin(), events.end(), "center:Ground"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "cexit:Ground"), 1);
}

TEST_F(ContactFixture, CollisionCarriesTheOtherSideAndContacts) {
  fixture::makeGround(scene, 0.2f);
  auto& crate = scene.createObject("Crate");
  crate.node().setPosition(Vec3(0.f, 3.f, 0.f));
  crate.addComponent<RigidBody>();
  crate.addComponent<BoxCollider>();
  struct Grab : Component {
    Collision first;
    bool got = false;
    void onCollisionEnter(const Collision& c) override {
      if (!got) first = c;
      got = true;
    }
  };
  auto& g = crate.addComponent<Grab>();
  steps(100);
  ASSERT_TRUE(g.got);
  EXPECT_EQ(g.first.object->name(), "Ground");
  EXPECT_EQ(g.first.object->tag(), "Road");
  EXPECT_EQ(g.first.rigidbody, nullptr);
  ASSERT_FALSE(g.first.contacts.empty());
  EXPECT_GT(g.first.contacts[0].normal.y, 0.9f);       // from the ground toward the crate
  EXPECT_GT(g.first.relativeVelocity.y, 3.f);          // the ground rises to meet the falling crate
}

// Hears collisions from the moment it is added, noting the physics step of the first.
struct FirstCollision : Component {
  PhysicsWorld* world = nullptr;
  int64_t step = -1;
  size_t contacts = 0;
  void onCollisionStay(const Collision& c) override {
    if (step >= 0) return;
    step = world->stepCount();
    contacts = c.contacts.size();
  }
};

TEST_F(ContactFixture, AComponentAddedByANotificationHearsTheRestOfThatStepWithItsContacts) {
  // Two crates kept awake on the ground, the first landed first, so each step its pair's
  // notification comes before the second's, which nothing heard until the first adds a listener.
  fixture::makeGround(scene, 0.2f);
  auto crate = [&](const char* name, Vec3 at) -> SceneObject& {
    auto& o = scene.createObject(name);
    o.node().setPosition(at);
    o.addComponent<RigidBody>();
    o.addComponent<BoxCollider>();
    return o;
  };
  auto& first = crate("First", Vec3(0.f, 0.5f, 0.f));
  steps(10);
  auto& second = crate("Second", Vec3(3.f, 0.6f, 0.f));
  steps(1);
  for (SceneObject* o : {&first, &second}) o->getComponent<RigidBody>()->bulletBody()->setActivationState(DISABLE_DEACTIVATION);
  struct AddOnStay : Component {
    SceneObject* target = nullptr;
    FirstCollision* added = nullptr;
    int64_t addedAt = -1;
    int stays = 0;
    void onCollisionStay(const Collision&) override {
      if (++stays != 30) return;
      added = &target->addComponent<FirstCollision>();
      added->world = &scene().system<PhysicsWorld>();
      addedAt = added->world->stepCount();
    }
  };
  auto& adder = first.addComponent<AddOnStay>();
  adder.target = &second;
  steps(60);
  ASSERT_NE(adder.added, nullptr);
  EXPECT_EQ(adder.added->step, adder.addedAt);
  EXPECT_GT(adder.added->contacts, 0u);
}

}  // namespace
}  // namespace og
