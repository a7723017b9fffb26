// The loading screen's family entry points: the "≤" against the cached count, the scene entry
// each opens, the counts read once at wake-up, and the progress of simulated loads.
#include <gtest/gtest.h>

#include "progress/keys.h"
#include "tests/support/scene_rig.h"
#include "kit/loading_screen.h"
#include "platform/ui/image.h"

namespace og {
namespace {

using test::SceneRig;

// A loading screen wired to its own panel, bar and text in a new rig, with the same loading type
// for each scene entry. The pointers stay valid only as long as the rig's scene.
struct Screen {
  SceneRig m;
  LoadingScreen* screen = nullptr;
  SceneObject* panel = nullptr;
  Image* bar = nullptr;
  Text* percent = nullptr;

  explicit Screen(std::function<void(PrefStore&)> seed = {}, LoadingType type = LoadingType::Async,
                  std::vector<std::string> entries = {"dozer", "vinc", "forklift", "traktor"}) {
    // Must come before the load, because the screen reads the level counts when it wakes up and
    // keeps them.
    if (seed) seed(*m.prefs);
    m.scene->beginLoad();
    panel = &m.object("Panel");
    bar = &m.object("Bar").addComponent<Image>();
    percent = &m.object("Percent").addComponent<Text>();
    screen = &m.object("Loading").addComponent<LoadingScreen>();
    for (auto& e : entries) screen->scenes.push_back({e, "", "Loading " + e, "", type});
    screen->loadingPanel = panel;
    screen->progressBar = bar;
    screen->progressText = percent;
    // One simulated second, so a fake load takes about 50 frames of 0.02 s.
    screen->fakeSeconds = 1.f;
    m.scene->endLoad();
  }
};

struct EntryCase {
  keys::FamilyId family;
  // A pointer to the family's entry method, which lets one test body run for all four families.
  void (LoadingScreen::*select)(int);
  const char* scene;
};

const EntryCase kEntries[] = {
    {keys::FamilyId::Dozer, &LoadingScreen::SelectLevel, "dozer"},
    {keys::FamilyId::Crane, &LoadingScreen::SelectLevelvinc, "vinc"},
    {keys::FamilyId::Forklift, &LoadingScreen::SelectLevelForklift, "forklift"},
    {keys::FamilyId::Tractor, &LoadingScreen::SelectLevelTraktor, "traktor"},
};

TEST(LoadingScreenEntry, AcceptsUpToAndIncludingTheCountAndOpensTheFamilyScene) {
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.scene);
    const auto& f = keys::family(c.family);
    // An id is accepted while id <= count: with a count of 3, ids 0 and 3 pass and 4 is refused. A
    // count of 0 still opens id 0.
    for (auto [count, id, accepted] : {std::tuple{0, 0, true}, {3, 3, true}, {3, 4, false}, {3, 0, true}}) {
      SCOPED_TRACE(::testing::Message() << "count " << count << " id " << id);
      Screen s([&](PrefStore& p) {
        p.setInt(keys::levelNum(f), count);
        // 9 is not among the ids tried, so finding it afterwards shows that a refused choice
        // stored nothing.
        p.setInt(keys::levelId(f), 9);
      });
      s.m.frames(1);
      (s.screen->*c.select)(id);
      s.m.frames(2);
      EXPECT_EQ(s.m.prefs->getInt(keys::levelId(f)), accepted ? id : 9);
      EXPECT_EQ(s.m.pending(), accepted ? c.scene : "");
      EXPECT_EQ(s.panel->activeSelf(), accepted);
    }
  }
}

TEST(LoadingScreenEntry, CountsAreReadOnceAtWakeUp) {
  const auto& crane = keys::family(keys::FamilyId::Crane);
  Screen s([&](PrefStore& p) { p.setInt(keys::levelNum(crane), 1); });
  // Too late to matter: id 2 is within the stored 5 but above the cached 1, so it is refused.
  s.m.prefs->setInt(keys::levelNum(crane), 5);
  s.m.frames(1);
  s.screen->SelectLevelvinc(2);
  s.m.frames(2);
  EXPECT_EQ(s.m.pending(), "");
  EXPECT_TRUE(s.m.engine.log.contains("selam21"));
}

TEST(LoadingScreenEntry, MissingEntryDoesNothing) {
  Screen s({}, LoadingType::Async, {"dozer", "vinc"});
  s.m.frames(1);
  // Id 0 passes the count check, since the unset count reads as 0. Only the lack of a tractor
  // entry stops the load, and it does so before the panel opens.
  s.screen->SelectLevelTraktor(0);
  s.m.frames(3);
  EXPECT_EQ(s.m.prefs->getInt(keys::levelId(keys::family(keys::FamilyId::Tractor))), 0);
  EXPECT_EQ(s.m.pending(), "");
  EXPECT_FALSE(s.panel->activeSelf());
}

TEST(LoadingScreenProgress, FakeLoadFillsTheBarBeforeTheSwitch) {
  Screen s({}, LoadingType::Fake);
  s.m.frames(1);
  EXPECT_FALSE(s.panel->activeSelf());
  // Opens the panel within the call itself, before another frame runs, and starts the bar at 0.
  s.screen->vincsahneac();
  EXPECT_TRUE(s.panel->activeSelf());
  EXPECT_FLOAT_EQ(s.bar->fillAmount, 0.f);
  s.m.frames(25, 0.02f);  // half of the simulated second
  // 25 * 0.02 s is half of the second. The margin leaves room for being one frame off, which is
  // 0.02 of the bar.
  EXPECT_NEAR(s.bar->fillAmount, 0.5f, 0.03f);
  EXPECT_EQ(s.percent->text.back(), '%');
  EXPECT_EQ(s.m.pending(), "");
  // Brings the total to 55 frames or 1.1 s, just past the end. The scene switch is requested only
  // once the bar is full.
  s.m.frames(30, 0.02f);
  EXPECT_FLOAT_EQ(s.bar->fillAmount, 1.f);
  EXPECT_EQ(s.percent->text, "100%");
  EXPECT_EQ(s.m.pending(), "vinc");
}

TEST(LoadingScreenProgress, FakeLoadRunsWhileTheGameIsPaused) {
  Screen s({}, LoadingType::Fake);
  s.m.frames(1);
  // With scaled time stopped, the load must count real frame time: 60 * 0.02 s = 1.2 s, enough to
  // finish.
  s.m.engine.time.timeScale = 0.f;
  s.screen->dozersahneac();
  s.m.frames(60, 0.02f);
  EXPECT_EQ(s.m.pending(), "dozer");
}

TEST(LoadingScreenProgress, ReportedProgressIsClampedAndShown) {
  Screen s;
  s.m.frames(1);
  s.screen->setProgress(0.426f);
  // 42.6 is cut down to 42, not rounded up to 43.
  EXPECT_EQ(s.percent->text, "42%");
  s.screen->setProgress(3.f);
  EXPECT_FLOAT_EQ(s.bar->fillAmount, 1.f);
  // Ordinary comparisons with NaN are false, so a simple clamp may let it through. The bar already
  // stands at 1 and must still read 1.
  s.screen->setProgress(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(s.bar->fillAmount, 1.f);
}

}  // namespace
}  // namespace og
