// Entry-menu and main-menu components: statistics texts, the information-panel switch, the full
// reset, the store links, the advertising switch, and the family level loaders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "menus/delete_all.h"
#include "menus/family_complete.h"
#include "menus/giris.h"
#include "menus/kapatyeni.h"
#include "progress/keys.h"
#include "menus/kontrol.h"
#include "menus/family_level_loader.h"
#include "menus/main_menu.h"
#include "menus/sistem.h"
#include "menus/statistics.h"
#include "menus/store_links.h"
#include "platform/core/content_folder.h"
#include "platform/ui/button.h"
#include "tests/support/scene_rig.h"
#include "platform/ui/slider.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

using test::SceneRig;
using test::shown;

// Exercises the components of the entry and main menus one at a time, each in a small scene put
// together by the test. Where a component reads the store at its start, the keys are written first
// and a frame is run before the texts, visibility or log are checked. Operations behind buttons,
// such as unlocklevels() or LoadLevel(), are called directly, and their effect is expected at
// once, without a frame. Three helper types hold the scenes that several tests share: the
// statistics page, the information panels with their switch, and a crane scene with its loader and
// completion message.
struct StatisticsPage {
  SceneRig m;
  Text *passed, *failed, *levels, *collisions, *scores, *xpText;
  Slider* xp;
  explicit StatisticsPage(std::function<void(PrefStore&)> seed) {
    // Seeding comes before the page is built, because the texts are filled from the store by the
    // single frame at the end of this constructor.
    seed(*m.prefs);
    m.scene->beginLoad();
    auto label = [&](const char* n) { return &m.object(n).addComponent<Text>(); };
    passed = label("Passed");
    failed = label("Failed");
    levels = label("Levels");
    collisions = label("Collisions");
    scores = label("Scores");
    xpText = label("XpText");
    xp = &m.object("Xp").addComponent<Slider>();
    // The upper end that the clamping test relies on: a stored 250 then shows as 100.
    xp->maxValue = 100.f;
    auto& s = m.object("Stats").addComponent<Statistics>();
    s.TotalPassed = passed;
    s.TotalFailed = failed;
    s.PassedLevels = levels;
    s.TotalCollisions = collisions;
    s.TotalScores = scores;
    s.levelXpTXT = xpText;
    s.levelXP = xp;
    m.scene->endLoad();
    m.frames(1);
  }
};

TEST(Statistics, ShowsTheCareerKeys) {
  StatisticsPage page([](PrefStore& p) {
    p.setInt(std::string(keys::kTotalPassed), 12);
    p.setInt(std::string(keys::kTotalFailed), 3);
    p.setInt(std::string(keys::kPassedLevels), 7);
    p.setInt(std::string(keys::kTotalCollisions), 41);
    p.setInt(std::string(keys::kCoins), 1250);
    p.setInt(std::string(keys::kLevelXP), 42);
  });
  EXPECT_EQ(page.passed->text, "12");
  EXPECT_EQ(page.failed->text, "3");
  EXPECT_EQ(page.levels->text, "7");
  EXPECT_EQ(page.collisions->text, "41");
  // The scores label is fed from the coins key and gets a dollar sign appended.
  EXPECT_EQ(page.scores->text, "1250 $");
  EXPECT_EQ(page.xp->value, 42.f);
  EXPECT_EQ(page.xpText->text, "42");
}

TEST(Statistics, ExperienceIsClampedToTheSlider) {
  for (auto [stored, want] : {std::pair{250, "100"}, {-5, "0"}}) {
    // Each value needs a page of its own, since the key must be in the store before the page
    // starts.
    StatisticsPage page([&](PrefStore& p) { p.setInt(std::string(keys::kLevelXP), stored); });
    EXPECT_EQ(page.xpText->text, want);
  }
}

TEST(Statistics, FreshStoreShowsZeros) {
  // Nothing is seeded: missing keys must show as 0 instead of leaving the texts blank.
  StatisticsPage page([](PrefStore&) {});
  for (Text* t : {page.passed, page.failed, page.levels, page.collisions, page.xpText}) EXPECT_EQ(t->text, "0");
  EXPECT_EQ(page.scores->text, "0 $");
}

// Three shown panels and the switch that opens and closes them. With a sistem object pointing at
// the switch, the panels are hidden after the first frame; without one they stay shown. No frame
// is run here, so each test controls the time from zero.
struct Panels {
  SceneRig m;
  std::vector<Ref<SceneObject>> panels;
  kapatyeni* sw = nullptr;
  explicit Panels(bool withSistem) {
    m.scene->beginLoad();
    panels = m.objects("Info", 3);
    // The switch is handed no list of panels; it has this tag to find them by.
    for (auto& p : panels) p->setTag("bilgi");
    sw = &m.object("Switch").addComponent<kapatyeni>();
    if (withSistem) m.object("Sistem").addComponent<sistem>().get = sw;
    m.scene->endLoad();
  }
};

TEST(Kapatyeni, ListIsRebuiltAfterFiveSecondsWithoutHiddenPanels) {
  Panels p(true);
  p.m.frames(1);
  EXPECT_EQ(shown(p.panels), (std::vector<bool>{false, false, false}));
  p.m.frames(200, 0.02f);  // four seconds: the start list still holds them
  p.sw->ac();
  EXPECT_EQ(shown(p.panels), (std::vector<bool>{true, true, true}));
  p.sw->kapat();
  p.m.frames(60, 0.02f);  // past five seconds, all hidden at the rebuild
  // The 200 and 60 frames of 0.02 s add up to 5.2 s, so the rebuild has happened. It takes in
  // shown panels only, and all three were hidden, so ac() now has nothing to open.
  p.sw->ac();
  EXPECT_EQ(shown(p.panels), (std::vector<bool>{false, false, false}));
}

TEST(Kapatyeni, RebuildKeepsPanelsThatAreShownAtThatMoment) {
  Panels p(false);
  p.m.frames(1);
  // Hidden before the five seconds are up, this panel is left out of the rebuilt list, while the
  // other two are kept.
  p.panels[1]->setActive(false);
  p.m.frames(260, 0.02f);
  p.sw->kapat();
  EXPECT_EQ(shown(p.panels), (std::vector<bool>{false, false, false}));
  // After kapat() all three are hidden whether listed or not. Only opening them again tells the
  // difference: panel 1 does not come back.
  p.sw->ac();
  EXPECT_EQ(shown(p.panels), (std::vector<bool>{true, false, true}));
}

TEST(Delete, ClearsEveryKeyWhenItsSceneStarts) {
  SceneRig m("delete");
  // The keys cover shared and per-family values, ints and a float, to show that the whole store is
  // emptied and not just one group.
  m.prefs->setInt(std::string(keys::kFirstRun), 3);
  m.prefs->setInt(keys::levelNum(keys::family(keys::FamilyId::Crane)), 4);
  m.prefs->setFloat(keys::truckSeconds(keys::family(keys::FamilyId::Crane), 1), 12.5f);
  m.object("Reset").addComponent<delete_>();
  EXPECT_FALSE(m.prefs->keys().empty());  // not before its start step
  m.frames(1);
  EXPECT_TRUE(m.prefs->keys().empty());
}

TEST(Giris, UnlockLevelsSetsThirtyEvenOverALargerCount) {
  SceneRig m("giris");
  const auto dozerNum = keys::levelNum(keys::family(keys::FamilyId::Dozer));
  m.prefs->setInt(dozerNum, 35);
  auto& g = m.object("Entry").addComponent<giris>();
  // The count is set, not raised: 35 drops to 30. Only the dozer's count changes, so the crane's
  // still reads 0.
  g.unlocklevels();
  EXPECT_EQ(m.prefs->getInt(dozerNum), 30);
  EXPECT_EQ(m.prefs->getInt(keys::levelNum(keys::family(keys::FamilyId::Crane))), 0);
}

TEST(Giris, NoAdsIsOnDiskAtOnce) {
  test::TempDir dir("noads");
  Engine e;
  // The value has to be read back through a second connection, so this test opens a store in a
  // real file and sets up its own engine and scene.
  auto opened = PrefStore::open(dir / "prefs.db", e.log);
  ASSERT_TRUE(opened) << opened.error();
  // The engine gets a plain pointer while opened keeps ownership, so the store must stay open for
  // as long as noads() needs it.
  e.prefs = opened->get();
  Scene s(e, "giris");
  auto& g = s.createObject("Entry").addComponent<giris>();
  g.noads();
  // A second connection sees the value although the first never committed a frame or closed.
  Log otherLog;
  auto other = PrefStore::open(dir / "prefs.db", otherLog);
  ASSERT_TRUE(other) << other.error();
  EXPECT_EQ((*other)->getInt(std::string(keys::kAds)), 1);
  other->reset();
  opened->reset();
}

TEST(Giris, RateAndMoreOpenTheAddressesOfTheSettingsFile) {
  SceneRig m("giris");
  std::vector<std::string> opened;
  // Collects the addresses instead of opening them, so the test can compare them and their order.
  m.engine.urlOpener = [&](const std::string& u) { opened.push_back(u); };
  auto& g = m.object("Entry").addComponent<giris>();
  g.rate();
  g.MORE();
  // Stops the test here if the number is wrong, because the lines below index both entries.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], storeLink(m.engine, "rate"));
  EXPECT_EQ(opened[1], storeLink(m.engine, "more"));
  // A search from the end limited to position 0 matches only at the very start, so this checks the
  // prefix.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
  EXPECT_NE(opened[0], opened[1]);
}

TEST(Giris, MissingLinkOpensNothing) {
  SceneRig m("giris");
  int opened = 0;
  m.engine.urlOpener = [&](const std::string&) { ++opened; };
  // Looking a link up does not open it. A name that is not in the settings gives an empty string
  // and a log line with its path.
  EXPECT_EQ(storeLink(m.engine, "nonexistent"), "");
  EXPECT_TRUE(m.engine.log.contains("/links/nonexistent"));
  EXPECT_EQ(opened, 0);
}

TEST(Giris, AStoreButtonWithoutAnAddressIsDisabled) {
  test::TempDir content("links");
  {
    // The enclosing block closes the stream, so the file is completely written before the buttons'
    // component reads it.
    std::ofstream f(content / "settings.json");
    f << R"({"links": {"rate": "https://example.org/rate", "more": ""}})";
  }
  SceneRig m("giris");
  // Directs the settings lookup to the temporary folder; it has to be in place before the frame
  // that sets the buttons.
  m.engine.services.set(std::make_unique<ContentFolder>(ContentFolder{content.path()}));
  auto& rate = m.object("Rate").addComponent<Button>();
  auto& more = m.object("More").addComponent<Button>();
  auto& links = m.object("Links").addComponent<StoreLinkButtons>();
  links.rateButton = &rate;
  links.moreButton = &more;
  m.frame();
  EXPECT_TRUE(rate.interactable);
  EXPECT_FALSE(more.interactable) << "an empty address is not opened, and its button says so";
}

TEST(Kontrol, AdvertisingObjectFollowsTheAdsKey) {
  // Only the value 1 removes the advertising. The row with 2 shows that the test is for exactly 1
  // and not for any non-zero value.
  for (auto [ads, visible, line] : {std::tuple{1, false, "reklamlar kaldırıldı"}, {0, true, "reklamlar devamediyor"},
                                    {2, true, "reklamlar devamediyor"}}) {
    SCOPED_TRACE(ads);
    SceneRig m;
    m.prefs->setInt(std::string(keys::kAds), ads);
    m.scene->beginLoad();
    // Starts in the opposite state to the expected one, so the check passes only if the component
    // really switches the object.
    auto& adsObject = m.object("Ads", !visible);
    m.object("Kontrol").addComponent<kontrol>().reklamlar = &adsObject;
    m.scene->endLoad();
    m.frames(1);
    EXPECT_EQ(adsObject.activeSelf(), visible);
    EXPECT_TRUE(m.engine.log.contains(line));
  }
}

TEST(MainMenu, ShowsTheOverlayThenLoads) {
  SceneRig m;
  auto& overlay = m.object("Loading", false);
  auto& menu = m.object("Menu").addComponent<MainMenu>();
  menu.Loading = &overlay;
  // The overlay must be visible and the scene change pending as soon as this call returns; no
  // frame is run in between.
  menu.LoadLevel("vinc");
  EXPECT_TRUE(overlay.activeSelf());
  EXPECT_EQ(m.pending(), "vinc");
}

// A crane scene with three levels, in which indices 0 to 2 each name a level. The saved index is
// stored before the scene is built, and the one frame at the end lets the loader and the
// completion component act on it. Levels, message and goal line all start shown, so a hidden one
// was hidden by them.
struct CraneScene {
  SceneRig m{"vinc"};
  std::vector<Ref<SceneObject>> levels;
  SceneObject* done = nullptr;
  SceneObject* goalLine = nullptr;
  explicit CraneScene(int savedIndex) {
    m.prefs->setInt(keys::levelId(keys::family(keys::FamilyId::Crane)), savedIndex);
    m.scene->beginLoad();
    levels = m.objects("Level", 3);
    done = &m.object("AllDone");
    goalLine = &m.object("GoalLine");
    auto& loaderObject = m.object("Levels");
    loaderObject.addComponent<LevelLoadervinc>().Levels = levels;
    auto& complete = loaderObject.addComponent<FamilyComplete>();
    complete.message = done;
    complete.levelHud = {goalLine};
    m.scene->endLoad();
    m.frames(1);
  }
};

TEST(LevelLoader, ShowsOnlyTheSavedLevel) {
  CraneScene c(1);
  EXPECT_EQ(shown(c.levels), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(c.done->activeSelf());
  EXPECT_TRUE(c.goalLine->activeSelf());
}

TEST(LevelLoader, PastTheLastLevelShowsNoLevelAndSaysTheFamilyIsComplete) {
  // With three levels, index 3 is the first one past the end.
  CraneScene c(3);
  EXPECT_EQ(shown(c.levels), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(c.done->activeSelf());
  EXPECT_FALSE(c.goalLine->activeSelf()) << "no level: its goal line goes too";
}

TEST(LevelLoader, NegativeIndexShowsNothingAndNoCompletion) {
  // No level is shown here either, so the completion message must depend on the index being past
  // the end and not merely on no level being visible.
  CraneScene c(-1);
  EXPECT_EQ(shown(c.levels), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(c.done->activeSelf());
}

TEST(LevelLoader, BothCraneLoadersFollowTheCraneIndex) {
  SceneRig m("vinc");
  m.prefs->setInt(keys::levelId(keys::family(keys::FamilyId::Crane)), 2);
  // The dozer's index differs on purpose: a loader that read it would show the first object
  // instead of the third.
  m.prefs->setInt(keys::levelId(keys::family(keys::FamilyId::Dozer)), 0);
  m.scene->beginLoad();
  auto a = m.objects("A", 3), b = m.objects("B", 3);
  m.object("L1").addComponent<LevelLoader>().Levels = a;
  m.object("L2").addComponent<LevelLoadervinc>().Levels = b;
  m.scene->endLoad();
  m.frames(1);
  EXPECT_EQ(shown(a), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(shown(b), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace og
