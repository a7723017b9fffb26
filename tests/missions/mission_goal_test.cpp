/*
 * Exercises the card that shows a level's goal at the start and the objective line that follows
 * the mission's progress. GoalLevel builds a mission scene with the card, the text lines and a
 * MissionGoal wired to them, and a callback lets a test attach a route or a zone during the same
 * build. The tests then move that route or zone directly, run a frame so that the goal can pick up
 * the change, and compare the text.
 */
#include <gtest/gtest.h>

#include "missions/checkpoint_manager.h"
#include "missions/kargo.h"
#include "missions/mission_goal.h"
#include "missions/parket.h"
#include "platform/ui/image.h"
#include "tests/support/mission_fixture.h"

namespace og {
namespace {

using test::MissionScene;

constexpr float kDt = 0.25f;

struct GoalLevel {
  MissionScene m;
  MissionGoal* goal = nullptr;
  SceneObject* card = nullptr;
  Text* cardText = nullptr;
  Image* cardBack = nullptr;
  Text* objective = nullptr;
  Text* tip = nullptr;

  // addParts runs inside the build, after the goal's own references are set, so a route or zone is
  // attached before the first frame. With an empty callback the objective line falls back to the
  // parking text.
  template <class F>
  explicit GoalLevel(F&& addParts) {
    m.build([&](ParkingManager&) {
      Scene& s = *m.scene;
      card = &s.createObject("Card");
      // Starting hidden, the card can only be seen after the first frame if the goal switched it
      // on.
      card->setActive(false);
      cardBack = &card->addComponent<Image>();
      // An alpha below 1 lets the tests tell a return to the card's own starting strength from a
      // plain reset to opaque.
      cardBack->color = Vec4(0.f, 0.f, 0.f, 0.6f);
      cardText = &s.createObject("Goal", card).addComponent<Text>();
      objective = &s.createObject("Objective").addComponent<Text>();
      tip = &s.createObject("Tip").addComponent<Text>();
      goal = &s.createObject("Level").addComponent<MissionGoal>();
      goal->goal = "Reverse into the bay between the barriers";
      goal->tip = "Back in slowly; the bay turns green when all four corners are in.";
      goal->card = card;
      goal->cardText = cardText;
      goal->objectiveText = objective;
      goal->tipText = tip;
      addParts(*goal);
    });
  }
};

TEST(MissionGoal, StartCardShowsTheGoalThenFades) {
  GoalLevel l([](MissionGoal&) {});
  l.m.frames(1, kDt);
  EXPECT_TRUE(l.card->activeSelf());
  EXPECT_EQ(l.cardText->text, "Reverse into the bay between the barriers");
  EXPECT_EQ(l.tip->text, "Back in slowly; the bay turns green when all four corners are in.");
  EXPECT_EQ(l.objective->text, "Park in the marked bay");
  // With the first frame this makes 18 frames, or 4.5 s, which falls inside the fade. The four
  // frames further down bring it to 5.5 s, when the card must be off.
  l.m.frames(17, kDt);  // past the four seconds: fading
  EXPECT_TRUE(l.card->activeSelf());
  EXPECT_LT(l.cardText->color.a, 1.f);
  EXPECT_GT(l.cardText->color.a, 0.f);
  EXPECT_LT(l.cardBack->color.a, 0.6f);
  l.m.frames(4, kDt);
  EXPECT_FALSE(l.card->activeSelf());
  // Shown again, it starts from full strength.
  l.goal->ShowCard();
  EXPECT_TRUE(l.card->activeSelf());
  EXPECT_FLOAT_EQ(l.cardBack->color.a, 0.6f);
}

// The tip bar opens where the card is: pressed in the card's first seconds, the card gives way,
// and closing the tip does not bring it back.
TEST(MissionGoal, OpeningTheTipTakesTheCardAway) {
  GoalLevel l([](MissionGoal&) {});
  // The tip starts closed because it is the opening that removes the card: in the test above the
  // tip is active throughout and the card still shows.
  l.tip->object().setActive(false);
  l.m.frames(2, kDt);
  ASSERT_TRUE(l.card->activeSelf());
  l.tip->object().setActive(true);
  l.m.frames(1, kDt);
  EXPECT_FALSE(l.card->activeSelf());
  EXPECT_FLOAT_EQ(l.cardBack->color.a, 0.6f) << "left at full strength for the next showing";
  l.tip->object().setActive(false);
  l.m.frames(20, kDt);
  EXPECT_FALSE(l.card->activeSelf());
}

TEST(MissionGoal, ObjectiveLineFollowsTheMission) {
  // A route: the start checkpoint is passed for the player, three more are to be driven.
  {
    CheckpointManager* route = nullptr;
    // The callback uses l while l is still being constructed. This relies on m being a member, and
    // so complete before the constructor body calls build.
    GoalLevel l([&](MissionGoal& g) {
      SceneObject& r = l.m.scene->createObject("Route");
      route = &r.addComponent<CheckpointManager>();
      for (int i = 0; i < 4; ++i) route->checkpoints.push_back(&l.m.scene->createObject("CP" + std::to_string(i), &r));
      g.route = route;
    });
    l.m.frames(1, kDt);
    EXPECT_EQ(l.objective->text, "Checkpoint 1 / 3");
    // The first step only passes the start point, so the line stays at 1 / 3. The fourth passes
    // the last checkpoint and leaves the parking. The total is one less than the four checkpoints.
    const char* legs[] = {"Checkpoint 1 / 3", "Checkpoint 2 / 3", "Checkpoint 3 / 3", "Park in the marked bay"};
    for (const char* leg : legs) {
      route->NextCheckpoint();
      l.m.frames(1, kDt);
      EXPECT_EQ(l.objective->text, leg);
    }
  }
  // Rocks into the cargo zone.
  {
    kargo* zone = nullptr;
    GoalLevel l([&](MissionGoal& g) {
      zone = &l.m.scene->createObject("CargoZone").addComponent<kargo>();
      zone->kargosayisi = 3;
      g.cargoZone = zone;
    });
    l.m.frames(1, kDt);
    EXPECT_EQ(l.objective->text, "Rocks in the zone: 0 / 3");
    SceneObject& rock = l.m.scene->createObject("Rock");
    rock.setTag("kaya");
    rock.addComponent<RigidBody>();
    zone->onTriggerEnter(rock.addComponent<BoxCollider>());
    l.m.frames(1, kDt);
    EXPECT_EQ(l.objective->text, "Rocks in the zone: 1 / 3");
  }
  // A load to set down, then the parking it opens.
  {
    parket* zone = nullptr;
    GoalLevel l([&](MissionGoal& g) {
      // The zone's finsih object is not assigned here; the objective line must move on from the
      // load's entry alone.
      zone = &l.m.scene->createObject("PlaceZone").addComponent<parket>();
      g.placeZone = zone;
    });
    l.m.frames(1, kDt);
    EXPECT_EQ(l.objective->text, "Set the load down in the marked zone");
    SceneObject& load = l.m.scene->createObject("Load");
    load.setTag("Cargo");
    zone->onTriggerEnter(load.addComponent<BoxCollider>());
    l.m.frames(1, kDt);
    EXPECT_EQ(l.objective->text, "Park in the marked bay");
  }
}

}  // namespace
}  // namespace og
