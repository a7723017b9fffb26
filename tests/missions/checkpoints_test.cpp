#include <gtest/gtest.h>

#include <algorithm>

#include "missions/checkpoint.h"
#include "missions/checkpoint_manager.h"
#include "missions/flash_light.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

constexpr float kDt = 0.05f;

struct Course {
  test::SceneRig rig{"vinc"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
  SceneObject* player = nullptr;
  FlashLight* guide = nullptr;
  Light* lamps[2] = {};
  CheckpointManager* manager = nullptr;
  SceneObject* points[3] = {};

  Course() {
    scene.beginLoad();
    player = &scene.createObject("Truck");
    player->setTag("Player");
    guide = &player->addComponent<FlashLight>();
    for (int i = 0; i < 2; ++i) {
      SceneObject& lamp = scene.createObject(i ? "RightLamp" : "LeftLamp", player);
      lamp.node().setLocalPosition(Vec3(i ? 1.f : -1.f, 0.f, 2.f));
      lamps[i] = &lamp.addComponent<Light>();
      guide->flashLights.push_back(lamps[i]);
    }
    SceneObject& route = scene.createObject("Checkpoints");
    manager = &route.addComponent<CheckpointManager>();
    const Vec3 where[3] = {{20, 0, 10}, {-20, 0, 10}, {0, 0, 30}};
    for (int i = 0; i < 3; ++i) {
      points[i] = &scene.createObject("CP" + std::to_string(i), &route);
      points[i]->node().setPosition(where[i]);
      points[i]->addComponent<Checkpoint>();
      manager->checkpoints.push_back(points[i]);
    }
    scene.endLoad();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.runFrame(kDt);
  }
  Collider& playerCollider() {
    if (auto* c = player->getComponent<Collider>()) return *c;
    return player->addComponent<BoxCollider>();
  }
};

TEST(Checkpoints, SequenceShowsOneAtATimeAndTheLightFollows) {
  Course c;
  c.frames(1);
  for (SceneObject* p : c.points) EXPECT_FALSE(p->activeSelf());
  EXPECT_TRUE(c.guide->isActive);
  c.frames(2);
  EXPECT_TRUE(c.guide->blinkingRight());  // checkpoint 0 lies to the right

  c.manager->NextCheckpoint();  // how the first becomes reachable is up to the level
  EXPECT_TRUE(c.points[1]->activeSelf());
  c.frames(2);
  EXPECT_TRUE(c.guide->blinkingLeft());  // checkpoint 1 lies to the left
  EXPECT_FALSE(c.guide->blinkingRight());

  // Passing it (the player enters its trigger) moves on to checkpoint 2 and hides this one.
  c.points[1]->getComponent<Checkpoint>()->onTriggerEnter(c.playerCollider());
  EXPECT_EQ(c.manager->currentCheckpoint, 2);
  EXPECT_FALSE(c.points[1]->activeSelf());
  EXPECT_TRUE(c.points[2]->activeSelf());

  c.points[2]->getComponent<Checkpoint>()->onTriggerEnter(c.playerCollider());
  EXPECT_EQ(c.manager->currentCheckpoint, 3);
  for (SceneObject* p : c.points) EXPECT_FALSE(p->activeSelf());
  c.manager->NextCheckpoint();  // past the end: still nothing shown, nothing breaks
  EXPECT_EQ(c.manager->currentCheckpoint, 4);
}

// A route level's parking bay opens only once the route is driven: parking beside the start
// must not end the mission.
TEST(Checkpoints, FinishOpensOnlyAfterTheLastCheckpoint) {
  Course c;
  SceneObject& bay = c.scene.createObject("ParkZone");
  bay.node().setPosition(Vec3(-30, 0, 0));
  c.manager->finish = &bay;
  c.frames(1);
  EXPECT_FALSE(bay.activeSelf()) << "closed at the start";
  for (int i = 0; i < 2; ++i) {
    c.manager->NextCheckpoint();
    EXPECT_FALSE(bay.activeSelf()) << "closed after checkpoint " << i;
    EXPECT_FALSE(c.manager->routeDone());
  }
  c.manager->NextCheckpoint();
  EXPECT_TRUE(c.manager->routeDone());
  EXPECT_TRUE(bay.activeSelf());
  c.frames(2);
  EXPECT_TRUE(c.guide->blinkingLeft()) << "the light leads to the bay";
  // Passing beyond the end changes nothing more.
  bay.setActive(false);
  c.manager->NextCheckpoint();
  EXPECT_FALSE(bay.activeSelf());
}

TEST(Checkpoints, GuideLightBlinksTheTargetSideAndStopsWhenCentred) {
  Course c;
  c.frames(3);
  ASSERT_TRUE(c.guide->blinkingRight());
  EXPECT_EQ(c.lamps[0]->intensity, 0.f);  // the other lamp stays dark
  bool sawOn = false, sawOff = false;
  for (int i = 0; i < 40; ++i) {
    c.frames(1);
    (c.lamps[1]->intensity > 0.f ? sawOn : sawOff) = true;
  }
  EXPECT_TRUE(sawOn && sawOff);

  // Dead ahead: equal distances stop the blinking.
  c.points[0]->node().setPosition(Vec3(0, 0, 10));
  c.engine.log.clear();
  c.frames(1);
  const auto& lines = c.engine.log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Cancel"), lines.end()) << "the line reads exactly \"Cancel\"";
  const float held = c.lamps[1]->intensity;
  c.frames(30);
  EXPECT_EQ(c.lamps[1]->intensity, held);

  // Off to the right again: blinking resumes.
  c.points[0]->node().setPosition(Vec3(5, 0, 10));
  c.frames(1);
  EXPECT_TRUE(c.guide->blinkingRight());
}

TEST(Checkpoints, PulseEasesBetweenTheTwoHeights) {
  Course c;
  c.frames(1);
  c.manager->NextCheckpoint();
  float lo = 100.f, hi = 0.f;
  for (int i = 0; i < 60; ++i) {
    c.frames(1);
    const float y = c.points[1]->node().localScale().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_GT(hi, 3.f);
  EXPECT_LE(hi, 4.f);
  EXPECT_LT(lo, 2.f);
  EXPECT_GE(lo, 1.f);
}

}  // namespace
}  // namespace og
