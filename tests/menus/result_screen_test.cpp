// The four result screens: continue (with the unlocked count raised only up to the next level),
// retry, exit, the helper toggle and the pause of the dozer's screen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "progress/keys.h"
#include "menus/family_result.h"
#include "tests/support/mission_fixture.h"
#include "platform/physics/physics_world.h"

namespace og {
namespace {

using test::MissionScene;

// Tests the buttons of the four families' result screens through one common set of calls. Each row
// of kVariants names a family, its scene and the two ways in which the screens differ; ResultLevel
// builds a mission scene from a row, attaches the matching screen type and wraps its operations in
// a Screen. A test then stores an index and a count, taps, and checks the keys, the pending scene
// and the loading text. The pause test builds its own scene, because durdur() and devam() are not
// part of Screen.
struct Variant {
  const char* name;
  keys::FamilyId family;
  const char* scene;
  bool logsContinue;
  bool retrySaysLoading;
};

// The order matters: several tests take the crane's row as kVariants[3]. The two flags say whether
// Continue logs the count and whether Retry writes the loading text.
const Variant kVariants[] = {
    {"Success", keys::FamilyId::Dozer, "dozer", true, false},
    {"SuccessTraktor", keys::FamilyId::Tractor, "traktor", false, true},
    {"successforklift", keys::FamilyId::Forklift, "forklift", false, true},
    {"successvinc", keys::FamilyId::Crane, "vinc", false, false},
};

// Calls the variant's operations without caring which of the four types it is.
struct Screen {
  std::function<void()> Continue, Retry, Exit, ActiveHelper;
};

struct ResultLevel {
  MissionScene level;
  SceneObject* helper = nullptr;
  Text* loadingText = nullptr;
  Screen screen;

  explicit ResultLevel(const Variant& v) : level(v.scene) {
    // The helper belongs to the mission manager, not to the result screen, so ActiveHelper() can
    // reach it only through the manager. It starts hidden, so the first toggle shows it.
    level.build([&](ParkingManager& m) {
      helper = &level.scene->createObject("Helper");
      helper->setActive(false);
      m.Helper = helper;
    });
    loadingText = &level.scene->createObject("LoadingText").addComponent<Text>();
    // A marker text: if it is still there after Retry, the screen did not touch the label.
    loadingText->text = "idle";
    SceneObject& menu = level.scene->createObject("FinishMenuButtons");
    // There is no default, so a new family needs a case here; without one the functions in screen
    // stay empty, and calling them throws.
    switch (v.family) {
      case keys::FamilyId::Dozer: attach<Success>(menu); break;
      case keys::FamilyId::Tractor: attach<SuccessTraktor>(menu); break;
      case keys::FamilyId::Forklift: attach<successforklift>(menu); break;
      case keys::FamilyId::Crane: attach<successvinc>(menu); break;
    }
  }
  template <class S>
  void attach(SceneObject& o) {
    S& s = o.addComponent<S>();
    s.LoadingTXT = loadingText;
    // The lambdas refer to the component itself, so they may be called only while the scene that
    // holds it exists.
    screen = {[&s] { s.Continue(); }, [&s] { s.Retry(); }, [&s] { s.Exit(); }, [&s] { s.ActiveHelper(); }};
  }
  // No pending scene reads as an empty string, so a missing scene change fails the comparison
  // instead of the access.
  std::string pending() const { return level.engine.pendingScene().value_or(""); }
};

TEST(ResultScreenContinue, RaisesTheIndexAndUnlocksNoFurtherThanTheNextLevel) {
  struct Step {
    int index, count;    // before
    int wantIndex, wantCount;
  };
  // The index rises by one each time. The count rises by one only where it is not already above
  // the new index: 3 against a new index of 3 becomes 4, and 0 against 1 becomes 1, while 4
  // against 3 stays.
  const Step steps[] = {
      {2, 5, 3, 5},  // an old level: nothing more unlocks
      {2, 4, 3, 4},  // the newest level, already unlocked further by the completion
      {2, 3, 3, 4},  // finished without a completion raise: the next level opens
      {0, 0, 1, 1},  // a family the first run never set up
  };
  for (const Variant& v : kVariants) {
    for (const Step& s : steps) {
      SCOPED_TRACE(::testing::Message() << v.name << " from index " << s.index << " count " << s.count);
      // Each step gets a new screen, because a screen acts on only the first of its taps.
      ResultLevel r(v);
      const auto& f = keys::family(v.family);
      r.level.prefs->setInt(keys::levelId(f), s.index);
      r.level.prefs->setInt(keys::levelNum(f), s.count);
      r.level.frames(1, 0.02f);
      r.screen.Continue();
      EXPECT_EQ(r.level.getInt(keys::levelId(f)), s.wantIndex);
      EXPECT_EQ(r.level.getInt(keys::levelNum(f)), s.wantCount);
      EXPECT_EQ(r.pending(), v.scene);
      // Checks both directions: the dozer's screen must log the new count, and the other three
      // must not.
      EXPECT_EQ(r.level.engine.log.contains("levelsuan" + std::to_string(s.wantCount)), v.logsContinue);
    }
  }
}

TEST(ResultScreenContinue, ContinuingTheSameOldLevelRepeatedlyNeverUnlocksMore) {
  const auto& crane = keys::family(keys::FamilyId::Crane);
  Log log;
  // Every round builds a new level with its own store, so this one carries the count from round to
  // round.
  auto store = PrefStore::inMemory(log);
  store->setInt(keys::levelNum(crane), 2);
  for (int i = 0; i < 3; ++i) {
    ResultLevel r(kVariants[3]);
    r.level.prefs->setInt(keys::levelNum(crane), store->getInt(keys::levelNum(crane)));
    // Going back to index 0 replays the same old level. Continue makes it 1, which is below the
    // count of 2, so nothing opens; raising the count each time would end at 5.
    r.level.prefs->setInt(keys::levelId(crane), 0);
    r.screen.Continue();
    store->setInt(keys::levelNum(crane), r.level.getInt(keys::levelNum(crane)));
  }
  EXPECT_EQ(store->getInt(keys::levelNum(crane)), 2);
}

// A double tap on Continue, or Continue and Retry in one frame: the first acts, the rest do not.
TEST(ResultScreenContinue, OnlyTheFirstOfContinueRetryAndExitActs) {
  using Op = std::function<void(Screen&)>;
  const Op cont = [](Screen& s) { s.Continue(); };
  const Op retry = [](Screen& s) { s.Retry(); };
  const Op exit = [](Screen& s) { s.Exit(); };
  // No index is stored, so it starts at 0. A second Continue that got through would give 2, and
  // one after Retry or Exit would give 1.
  const struct {
    const char* name;
    std::vector<Op> taps;
    int wantIndex;
    const char* wantScene;
  } cases[] = {
      {"continue twice", {cont, cont}, 1, "vinc"},
      {"continue then retry", {cont, retry}, 1, "vinc"},
      {"retry then continue", {retry, cont}, 0, "vinc"},
      {"exit then continue", {exit, cont, cont}, 0, "giris"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResultLevel r(kVariants[3]);
    const auto& crane = keys::family(keys::FamilyId::Crane);
    r.level.prefs->setInt(keys::levelNum(crane), 4);
    r.level.frames(1, 0.02f);
    for (const Op& tap : c.taps) tap(r.screen);
    EXPECT_EQ(r.level.getInt(keys::levelId(crane)), c.wantIndex);
    EXPECT_EQ(r.pending(), c.wantScene);
  }
  // The mission manager's own next-level button is no way round it either.
  ResultLevel r(kVariants[3]);
  r.level.frames(1, 0.02f);
  r.screen.Continue();
  // Continue has already moved the index to 1; if this call acted as well, it would become 2.
  r.level.manager->levelbasarili();
  EXPECT_EQ(r.level.getInt("TruckLevelIDvinc"), 1);
}

TEST(ResultScreenRetryExit, ReloadOrLeaveWithoutTouchingKeys) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    const auto& f = keys::family(v.family);
    {
      // Retry uses up the one tap this screen accepts, so Exit is tested on a new one below.
      ResultLevel r(v);
      r.level.prefs->setInt(keys::levelId(f), 2);
      r.level.prefs->setInt(keys::levelNum(f), 3);
      r.level.frames(1, 0.02f);
      r.screen.Retry();
      EXPECT_EQ(r.pending(), v.scene);
      EXPECT_EQ(r.loadingText->text, v.retrySaysLoading ? "Loading..." : "idle");
      // Index 2 with count 3 is a case where Continue would write 3 and 4, so unchanged keys show
      // that Retry does none of its work.
      EXPECT_EQ(r.level.getInt(keys::levelId(f)), 2);
      EXPECT_EQ(r.level.getInt(keys::levelNum(f)), 3);
    }
    ResultLevel r(v);
    r.level.prefs->setInt(keys::levelId(f), 2);
    r.level.prefs->setInt(keys::levelNum(f), 3);
    r.level.frames(1, 0.02f);
    r.screen.Exit();
    EXPECT_EQ(r.pending(), "giris");
    EXPECT_EQ(r.level.getInt(keys::levelId(f)), 2);
    EXPECT_EQ(r.level.getInt(keys::levelNum(f)), 3);
  }
}

TEST(ResultScreenHelper, TogglesOnlyOnceTheManagerIsFound) {
  ResultLevel r(kVariants[3]);
  r.screen.ActiveHelper();  // before the start sequence: nothing to toggle
  EXPECT_FALSE(r.helper->activeSelf());
  // The first frame runs the start sequence in which the screen finds the manager; from then on
  // each call flips the helper.
  r.level.frames(1, 0.02f);
  r.screen.ActiveHelper();
  EXPECT_TRUE(r.helper->activeSelf());
  r.screen.ActiveHelper();
  EXPECT_FALSE(r.helper->activeSelf());
}

TEST(ResultScreenPause, HoldsTimersPhysicsAndTheTimeLimit) {
  MissionScene level("dozer");
  level.build([](ParkingManager& m) {
    // A limit of one minute gives the remaining-time text something to count down.
    m.timeLimit = true;
    m.minutes = 1;
  });
  Success& pause = level.scene->createObject("Pause").addComponent<Success>();
  level.scene->system<PhysicsWorld>();
  level.frames(5, 0.02f);
  // Nothing holds the player up, so its falling height shows whether physics is running.
  const float heightBefore = level.player->node().position().y;
  const std::string remainingBefore = level.remaining->text;

  pause.durdur();
  const double timeBefore = level.engine.time.time;
  // A hundred frames of 0.02 s would be two seconds of play. The values are compared exactly,
  // because not a single step may get through during the pause.
  level.frames(100, 0.02f);
  EXPECT_EQ(level.engine.time.time, timeBefore);
  EXPECT_EQ(level.player->node().position().y, heightBefore);
  EXPECT_EQ(level.remaining->text, remainingBefore);

  pause.devam();
  // Time and the fall must both go on after devam(), which shows that the pause is fully undone.
  level.frames(10, 0.02f);
  EXPECT_GT(level.engine.time.time, timeBefore);
  EXPECT_LT(level.player->node().position().y, heightBefore);
}

}  // namespace
}  // namespace og
