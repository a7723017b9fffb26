/*
 * Exercises the two zones that receive loads and the level timer. The zones' trigger callbacks are
 * called directly with colliders of tagged objects, so the tag decides and the position does not
 * matter. The cargo zone counts rocks and completes the mission through the manager at the
 * required number, while the place zone switches on a finish object. The timer is checked first as
 * plain formatting and then as a label that runs with the scene.
 */
#include <gtest/gtest.h>

#include "missions/kargo.h"
#include "missions/parket.h"
#include "missions/timer.h"
#include "tests/support/mission_fixture.h"

namespace og {
namespace {

using test::MissionScene;

TEST(Kargo, CountsEachRockOnceAndFinishesAtTheRequiredNumber) {
  MissionScene m;
  kargo* zone = nullptr;
  SceneObject* barrier = nullptr;
  m.build([&](ParkingManager&) {
    barrier = &m.scene->createObject("Barrier");
    zone = &m.scene->createObject("CargoZone").addComponent<kargo>();
    zone->kargosayisi = 3;
    // The barrier is an object already standing in the scene, and the third rock must switch it
    // off.
    zone->myPrefab = barrier;
  });
  m.frames(1, 0.02f);
  // Everything made here has a body and a collider, so the crate differs from the rocks only in
  // its tag. The body is needed to check that a counted rock becomes kinematic.
  auto rock = [&](const char* name, const char* tag) -> Collider& {
    SceneObject& o = m.scene->createObject(name);
    o.setTag(tag);
    o.addComponent<RigidBody>();
    return o.addComponent<SphereCollider>();
  };
  Collider& r1 = rock("Rock1", "kaya");
  Collider& r2 = rock("Rock2", "kaya");
  Collider& r3 = rock("Rock3", "kaya");
  Collider& r4 = rock("Rock4", "kaya");
  Collider& crate = rock("Crate", "Cargo");

  zone->onTriggerEnter(crate);
  zone->onTriggerEnter(r1);
  zone->onTriggerEnter(r1);  // a counted rock is switched off and not counted again
  EXPECT_EQ(zone->counted(), 1);
  EXPECT_FALSE(r1.enabled());
  EXPECT_TRUE(r1.object().getComponent<RigidBody>()->isKinematic);
  zone->onTriggerEnter(r2);
  EXPECT_FALSE(m.finishMenu->activeSelf());
  zone->onTriggerEnter(r3);
  EXPECT_TRUE(m.finishMenu->activeSelf());
  EXPECT_FALSE(barrier->activeSelf());
  EXPECT_TRUE(m.manager->hasEnded());
  // The last rock completes the mission: stars, coins and the unlock as a parking gives them.
  EXPECT_TRUE(m.manager->completed());
  // No collisions were counted, which gives three stars, and the key ends in the level index, here
  // 0.
  EXPECT_EQ(m.getInt("Starvinc0"), 3);
  EXPECT_EQ(m.getInt("TotalPassed"), 1);
  zone->onTriggerEnter(r4);  // done: a fourth rock keeps its collider and stays dynamic
  EXPECT_EQ(zone->counted(), 3);
  EXPECT_TRUE(r4.enabled());
  EXPECT_FALSE(r4.object().getComponent<RigidBody>()->isKinematic);
  EXPECT_TRUE(crate.enabled());
  // The running count is the game's own line, nothing in front of it.
  std::vector<std::string> counts;
  // Lines containing kargo are kept as well as the bare numbers, so a count logged with that word
  // in front would enter the list and fail the comparison.
  for (const std::string& l : m.engine.log.lines())
    if (l == "1" || l == "2" || l == "3" || l.find("kargo") != std::string::npos) counts.push_back(l);
  EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Parket, OnlyALoadTaggedCargoShowsTheFinishObject) {
  MissionScene m;
  m.build();
  SceneObject& finish = m.scene->createObject("Finish");
  finish.setActive(false);
  parket& zone = m.scene->createObject("PlaceZone").addComponent<parket>();
  zone.finsih = &finish;
  // The match is exact, down to the capital letter: cargo must not pass for Cargo.
  for (const char* tag : {"cargo", "kaya", "Player"}) {
    SceneObject& o = m.scene->createObject(tag);
    o.setTag(tag);
    zone.onTriggerEnter(o.addComponent<BoxCollider>());
  }
  EXPECT_FALSE(finish.activeSelf());
  SceneObject& load = m.scene->createObject("Load");
  load.setTag("Cargo");
  Collider& c = load.addComponent<BoxCollider>();
  zone.onTriggerEnter(c);
  EXPECT_TRUE(finish.activeSelf());
  // One entry is enough; the load leaving again does not take the finish away.
  zone.onTriggerExit(c);
  EXPECT_TRUE(finish.activeSelf());
}

TEST(Timer, LabelShowsMinutesSecondsAndHundredths) {
  // Minutes do not roll over into hours and may outgrow two digits: 6000.25 s is 100 minutes, 0
  // seconds and 25 hundredths. The fractions used are exact in binary, so the hundredths cannot
  // slip by one.
  const struct {
    float elapsed;
    const char* label;
  } cases[] = {{0.f, "00 : 00 : 00"}, {0.5f, "00 : 00 : 50"}, {65.5f, "01 : 05 : 50"}, {3600.f, "60 : 00 : 00"},
               {6000.25f, "100 : 00 : 25"}};
  for (const auto& c : cases) EXPECT_EQ(Timer::format(c.elapsed), c.label) << c.elapsed;
}

TEST(Timer, FollowsScaledTimeFromTheLevelStart) {
  MissionScene m;
  Timer* timer = nullptr;
  m.build([&](ParkingManager&) {
    Text& label = m.scene->createObject("TimerLabel").addComponent<Text>();
    timer = &m.scene->createObject("Timer").addComponent<Timer>();
    timer->timerLabel = &label;
  });
  m.frames(1, 0.25f);
  Text* label = timer->timerLabel.get();
  EXPECT_EQ(label->text, "00 : 00 : 00");  // starts in its first frame
  m.frames(2, 0.25f);
  EXPECT_EQ(label->text, "00 : 00 : 50");
  // The ten frames that follow would add 2.5 s at normal speed; at scale 0 the label must not
  // move.
  m.engine.time.timeScale = 0.f;  // paused
  m.frames(10, 0.25f);
  EXPECT_EQ(label->text, "00 : 00 : 50");
}

}  // namespace
}  // namespace og
