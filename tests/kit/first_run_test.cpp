// The mission kit's first-run values.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/registry.h"
#include "platform/core/scene.h"
#include "kit/first_run.h"
#include "platform/prefs/pref_store.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// The rig owns the store, so its values outlast the scenes that runScene replaces within one test.
struct FirstRunFixture : ::testing::Test {
  test::SceneRig rig{"menu"};
  Engine& engine = rig.engine;
  std::unique_ptr<PrefStore>& store = rig.prefs;

  // Each run is a fresh menu scene on the same store, as a new start of the game would be.
  void runScene(int coins = 1000) {
    Scene& scene = rig.newScene("menu");
    scene.beginLoad();
    auto& f = scene.createObject("firstRun").addComponent<FirstRunValues>();
    // Set before endLoad and the first frame, so the component has its amount by the time the
    // values are written.
    f.startingCoins = coins;
    scene.endLoad();
    scene.runFrame(0.02f);
  }
};

TEST_F(FirstRunFixture, FreshStoreGetsStartingValues) {
  runScene(1500);
  EXPECT_EQ(store->getInt("FirstRun"), 3);
  // The nine plain values, then three samples of the owned items, whose keys are vehicle number,
  // item and slot: "9Horn0" is slot 0 of the horn for vehicle 9.
  const std::pair<std::string, int> expected[] = {
      {"TruckLevelNum", 1},         {"TruckLevelNumvinc", 1}, {"TruckLevelNumforklift", 1},
      {"TruckLevelNumTraktor", 1},  {"TruckColor0", 0},       {"TruckColor1", 1},
      {"AmbientSound", 3},          {"Coins", 1500},          {"LevelXP", 1},
      {"0Exhaust0", 3},             {"9Horn0", 3},            {"5Guard0", 3},
  };
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(store->getInt(key), value) << key;
    // getInt also returns 0 for an absent key, so a value of 0 such as TruckColor0 needs this
    // lookup.
    ASSERT_NE(store->find(key), nullptr) << key << " is written, not just zero";
  }
  for (int t = 0; t <= 9; ++t)
    for (const char* item : {"Exhaust", "Guard", "Horn"})
      EXPECT_EQ(store->getInt(std::to_string(t) + item + "0"), 3) << t << item;
  // Just outside the granted range: vehicle 10, and slot 1 of vehicle 0.
  EXPECT_EQ(store->getInt("10Exhaust0"), 0);
  EXPECT_EQ(store->getInt("0Exhaust1"), 0);
  // The exact total of 40 catches a stray key that the lookups above would not notice.
  EXPECT_EQ(store->keys().size(), 1u + 9u + 30u) << "marker, nine values, thirty owned items";
  EXPECT_TRUE(engine.log.contains("stand-in"));
}

TEST_F(FirstRunFixture, RunsOnlyWhileTheMarkerIsNotThree) {
  struct Case {
    int marker;
    bool writes;
  };
  // The test is for exactly 3, not for a marker being present: 1 and -3 run the setup again, and
  // it overwrites the 42 coins with 1000.
  for (Case c : {Case{3, false}, Case{1, true}, Case{0, true}, Case{-3, true}}) {
    SCOPED_TRACE(c.marker);
    // Clears what the previous case wrote, so each marker starts from the same store.
    store->deleteAll();
    store->setInt("FirstRun", c.marker);
    store->setInt("Coins", 42);  // money the player already has
    runScene();
    EXPECT_EQ(store->getInt("Coins"), c.writes ? 1000 : 42);
    EXPECT_EQ(store->getInt("FirstRun"), 3);
  }
}

TEST_F(FirstRunFixture, ClearingTheStoreRunsItAgain) {
  runScene();
  // Differs from the starting 1000, so reading 1000 at the end proves that a second run took
  // place.
  store->setInt("Coins", 3);
  store->deleteAll();
  runScene();
  EXPECT_EQ(store->getInt("Coins"), 1000);
  EXPECT_EQ(store->getInt("TruckLevelNumvinc"), 1);
}

TEST(FirstRunRegistry, DeclaresItsField) {
  Registry r;
  registerFirstRunComponents(r);
  const TypeInfo* t = r.find("FirstRunValues");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->fields.size(), 1u);
  EXPECT_EQ(t->fields[0].name, "startingCoins");
}

}  // namespace
}  // namespace og
