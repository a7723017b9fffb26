#include <gtest/gtest.h>

#include <limits>

#include "missions/collision_item.h"
#include "missions/collision_item_car.h"
#include "platform/audio/sound_emitter.h"
#include "platform/physics/collider.h"
#include "tests/support/mission_fixture.h"
#include "platform/physics/collision.h"
#include "platform/render/light.h"

namespace og {
namespace {

using test::MissionScene;

constexpr float kDt = 0.25f;

struct Obstacles {
  CollisionItem* cone = nullptr;
  CollisionItem* barrier = nullptr;
  CollisionItemCar* car = nullptr;
  Light* lights[2] = {};
  SoundEmitter* carAlarm = nullptr;
};

Obstacles addObstacles(MissionScene& m, float alarmDelay = 0.5f) {
  Obstacles o;
  m.build([&](ParkingManager& pm) {
    Scene& s = *m.scene;
    o.cone = &s.createObject("Cone").addComponent<CollisionItem>();
    o.barrier = &s.createObject("Barrier").addComponent<CollisionItem>();
    SceneObject& car = s.createObject("ParkedCar");
    o.car = &car.addComponent<CollisionItemCar>();
    o.carAlarm = &car.addComponent<SoundEmitter>();
    o.carAlarm->playOnAwake = false;
    o.carAlarm->clip = "car_alarm";
    for (int i = 0; i < 2; ++i) {
      o.lights[i] = &s.createObject(i ? "RightLamp" : "LeftLamp", &car).addComponent<Light>();
      o.car->AlarmLights.push_back(o.lights[i]);
    }
    o.car->AlarmDelay = alarmDelay;
    SceneObject& alarm = s.createObject("Alarm");
    SoundEmitter& a = alarm.addComponent<SoundEmitter>();
    a.playOnAwake = false;
    pm.AlarmSound = &a;
  });
  m.frames(1, kDt);  // starts find the manager
  return o;
}

Collision hitBy(SceneObject& other) {
  Collision c;
  c.object = &other;
  return c;
}

TEST(CollisionItems, CoolDownCountsOneHitPerThreeSecondsPerItem) {
  MissionScene m;
  Obstacles o = addObstacles(m);
  o.cone->onCollisionEnter(hitBy(*m.player));
  m.frames(4, kDt);
  o.cone->onCollisionEnter(hitBy(*m.player));  // 1 s later: still cooling down
  EXPECT_EQ(m.manager->CollisionCount, 1);
  EXPECT_TRUE(o.cone->coolingDown());
  o.barrier->onCollisionEnter(hitBy(*m.player));  // another item counts on its own
  EXPECT_EQ(m.manager->CollisionCount, 2);
  EXPECT_EQ(m.collisionCountText->text, "2");
  m.frames(8, kDt);  // 3 s after the first hit
  EXPECT_FALSE(o.cone->coolingDown());
  o.cone->onCollisionEnter(hitBy(*m.player));
  EXPECT_EQ(m.manager->CollisionCount, 3);
  EXPECT_EQ(m.getInt("TotalCollisions"), 3);

  // Anything but the player's vehicle is ignored.
  SceneObject& rock = m.scene->createObject("Rock");
  o.barrier->onCollisionEnter(hitBy(rock));
  m.frames(13, kDt);
  o.barrier->onCollisionEnter(hitBy(rock));
  EXPECT_EQ(m.manager->CollisionCount, 3);
}

TEST(CollisionItems, CollisionCountsSaturateAtTheTop) {
  constexpr int top = std::numeric_limits<int>::max();
  MissionScene m;
  m.prefs->setInt("TotalCollisions", top);
  m.prefs->setInt("TotalFailed", top);
  Obstacles o = addObstacles(m);
  m.manager->CollisionCount = top;
  o.cone->onCollisionEnter(hitBy(*m.player));
  EXPECT_EQ(m.manager->CollisionCount, top);
  EXPECT_EQ(m.collisionCountText->text, std::to_string(top));
  EXPECT_EQ(m.getInt("TotalCollisions"), top);
  EXPECT_EQ(m.getInt("TotalFailed"), top) << "the failed mission counts, held at the top";
}

// The tag sits on the vehicle and on its corner markers; the chassis, the cab and the wheels that
// really hit things carry none.
TEST(CollisionItems, AHitByAnyPartOfThePlayersVehicleCounts) {
  MissionScene m;
  Obstacles o = addObstacles(m);
  SceneObject& chassis = m.scene->createObject("Chassis", m.player);
  SceneObject& bumper = m.scene->createObject("Bumper", &chassis);
  SceneObject& load = m.scene->createObject("Load");
  load.addComponent<RigidBody>();
  SceneObject& towTruck = m.scene->createObject("TowTruck");
  SceneObject& towChassis = m.scene->createObject("Chassis", &towTruck);
  auto bodyHit = [](SceneObject& collider, SceneObject& body) {
    Collision c = hitBy(collider);
    c.rigidbody = body.getComponent<RigidBody>();
    return c;
  };
  struct Case {
    const char* what;
    Collision hit;
    bool counts;
  };
  const Case cases[] = {
      {"the vehicle itself", hitBy(*m.player), true},
      {"its chassis", hitBy(chassis), true},
      {"a part of its chassis", hitBy(bumper), true},
      {"a collider whose body is the vehicle's", bodyHit(load, *m.player), true},
      {"a loose load", bodyHit(load, load), false},
      {"another vehicle's chassis", hitBy(towChassis), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.manager->CollisionCount = 0;  // never the fourth: that would end the mission
    const int before = 0;
    o.cone->onCollisionEnter(c.hit);
    EXPECT_EQ(m.manager->CollisionCount - before, c.counts ? 1 : 0);
    m.frames(13, kDt);  // past the cool-down
  }
  // Two parts hitting one item at once are one collision.
  m.manager->CollisionCount = 0;
  const int before = 0;
  o.barrier->onCollisionEnter(hitBy(chassis));
  o.barrier->onCollisionEnter(hitBy(bumper));
  EXPECT_EQ(m.manager->CollisionCount - before, 1);
}

TEST(CollisionItems, FourthCollisionFailsOnceAndRemovesTheManager) {
  MissionScene m;
  Obstacles o = addObstacles(m);
  CollisionItem* items[3] = {o.cone, o.barrier, o.cone};
  for (int i = 0; i < 3; ++i) {
    items[i]->onCollisionEnter(hitBy(*m.player));
    m.frames(13, kDt);
  }
  EXPECT_FALSE(m.failedMenu->activeSelf());
  o.car->onCollisionEnter(hitBy(*m.player));
  EXPECT_TRUE(m.failedMenu->activeSelf());
  EXPECT_FALSE(m.controller->activeSelf());
  EXPECT_TRUE(m.playerFrozen());
  EXPECT_EQ(m.getInt("TotalFailed"), 1);
  // A second item hit in the same frame, before the manager is gone, fails nothing more.
  o.barrier->onCollisionEnter(hitBy(*m.player));
  EXPECT_EQ(m.getInt("TotalFailed"), 1);
  m.frames(1, kDt);
  EXPECT_EQ(m.live(), nullptr);

  // A later parking completes nothing, later collisions count nothing.
  m.frames(13, kDt);
  o.cone->onCollisionEnter(hitBy(*m.player));
  m.frames(30, kDt);
  EXPECT_EQ(m.getInt("TotalPassed"), 0);
  EXPECT_EQ(m.getInt("TotalFailed"), 1);
  EXPECT_FALSE(m.finishMenu->activeSelf());
}

TEST(CollisionItems, CollisionsAfterCompletionFailNothing) {
  MissionScene m;
  Obstacles o = addObstacles(m);
  m.manager->CollisionCount = 3;
  m.park(true);
  m.frames(20, kDt);
  ASSERT_TRUE(m.manager->completed());
  o.cone->onCollisionEnter(hitBy(*m.player));
  EXPECT_EQ(m.manager->CollisionCount, 4);
  EXPECT_FALSE(m.failedMenu->activeSelf());
  EXPECT_EQ(m.getInt("TotalFailed"), 0);
  m.frames(1, kDt);
  EXPECT_NE(m.live(), nullptr);
}

TEST(CollisionItems, CarAlarmKeepsBlinkingAfterSeveralHits) {
  MissionScene m;
  Obstacles o = addObstacles(m, 0.5f);
  o.car->onCollisionEnter(hitBy(*m.player));
  EXPECT_FALSE(o.lights[0]->enabled());  // the first flip happens at once
  EXPECT_TRUE(o.carAlarm->isPlaying());
  m.frames(14, kDt);  // a whole number of blink intervals: a second sequence would undo the first
  o.car->onCollisionEnter(hitBy(*m.player));  // counted again after the cool-down
  EXPECT_EQ(m.manager->CollisionCount, 2);
  // The lights still change state every half second.
  bool seen[2] = {false, false};
  for (int i = 0; i < 8; ++i) {
    m.frames(1, kDt);
    seen[o.lights[0]->enabled() ? 1 : 0] = true;
    EXPECT_EQ(o.lights[0]->enabled(), o.lights[1]->enabled());
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace og
