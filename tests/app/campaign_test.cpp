// The crane and dozer families played through like a player would, headless, on one save-data folder: from a
// fresh store the entry menu and the crane list lead to level 0; each level's replay plays it to
// the finish and taps continue, which opens the next one. Then the crane list shows the results;
// the dozer keeps the unsuffixed keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/register_all.h"
#include "menus/menu_pages.h"
#include "platform/app/headless.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

std::filesystem::path contentDir() {
  const char* c = std::getenv("OUTRIGGER_CONTENT");
  return c ? c : "content";
}

int prefInt(const nlohmann::json& prefs, const std::string& key) {
  if (!prefs.contains(key)) return 0;
  return static_cast<int>(prefs[key].get<double>());
}

struct Campaign : ::testing::Test {
  test::TempDir tmp{"campaign"};
  const std::filesystem::path data = tmp.path();

  nlohmann::json run(const std::string& scene, const std::filesystem::path& replay, std::vector<std::string> watches = {}) {
    RunOptions o;
    o.headless = true;
    o.contentDir = contentDir();
    o.dataDir = data;
    o.scene = scene;
    o.sceneGiven = true;
    o.replay = replay;
    o.watches = std::move(watches);
    HeadlessResult r = runHeadless(o, gameHooks());
    EXPECT_EQ(r.exitCode, 0);
    return r.report;
  }

  std::filesystem::path writeReplay(const std::string& name, const std::string& text) {
    const auto p = data / name;
    std::ofstream(p) << text;
    return p;
  }

  // The entry menu on a first run: Play, the family's card, its first level.
  nlohmann::json openFirstLevelFromMenus(const std::string& family, std::vector<std::string> watches = {}) {
    const nlohmann::json walk = {{"scene", "giris"}, {"dt", 0.02}, {"frames", 60}, {"events", {
        {{"frame", 3}, {"control", "/Canvas/Main/Play"}, {"action", "click"}},
        {{"frame", 20}, {"control", "/Canvas/Families/" + family}, {"action", "click"}},
        {{"frame", 25}, {"control", "/Canvas/" + family + "Page/Level0"}, {"action", "click"}}}}};
    return run("giris", writeReplay(family + "_menus.json", walk.dump()), std::move(watches));
  }

  // A shipped replay whose last tap, Continue on the finish menu, becomes Menu.
  std::filesystem::path tapMenuInsteadOfContinue(const std::filesystem::path& shipped) {
    nlohmann::json r = nlohmann::json::parse(std::ifstream(shipped));
    bool replaced = false;
    for (auto& e : r["events"])
      if (e.value("control", "") == "/Canvas/FinishMenu/Continue") {
        e["control"] = "/Canvas/FinishMenu/Exit";
        replaced = true;
      }
    EXPECT_TRUE(replaced) << shipped << " taps no Continue";
    return writeReplay("menu_" + shipped.filename().string(), r.dump());
  }
};

// A family's level list (the crane's by default) as a fresh menu scene builds it from the stored
// values.
struct CraneList : test::SceneRig {
  std::unique_ptr<ContentLibrary> content;

  explicit CraneList(const nlohmann::json& stored, int page = 2) : SceneRig("menu") {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(contentDir(), registry);
    engine.instantiator = content.get();
    for (const auto& [key, value] : stored.items()) {
      if (value.is_number_integer()) prefs->setInt(key, value.get<int>());
      else prefs->setFloat(key, value.get<float>());
    }
    load(*content, "menu");
    if (!scene) return;
    scene->runFrame(0.02f);
    // The player taps the family: its page wakes with the stored values.
    if (auto* pages = scene->findFirst<MenuPages>()) pages->ShowPage(page);
    for (int i = 0; i < 5; ++i) scene->runFrame(0.02f);
  }
  bool active(const std::string& path) const {
    SceneObject* o = scene->findPath(path);
    return o && o->activeSelf();
  }
  std::string text(const std::string& path) const {
    SceneObject* o = scene->findPath(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

// Only the fourth level of each family runs against the clock; an untimed level's stored "best"
// is its untouched 0:59, which the list must not show.
void expectTimesOnlyOnTheTimedLevel(const nlohmann::json& prefs, int page, const std::string& entries,
                                    const std::string& suffix) {
  CraneList list(prefs, page);
  ASSERT_TRUE(list.scene);
  for (int level = 0; level < 3; ++level)
    EXPECT_EQ(list.text(entries + "/Level" + std::to_string(level) + "/BestTime"), "") << "untimed level " << level;
  char best3[16];
  std::snprintf(best3, sizeof best3, "%02d:%02d", prefInt(prefs, "TruckMinutes" + suffix + "3"),
                static_cast<int>(prefs.value("TruckSeconds" + suffix + "3", 0.0)));
  EXPECT_EQ(list.text(entries + "/Level3/BestTime"), best3);
}

TEST_F(Campaign, EveryCraneLevelPlayedFromTheMenusLeavesItsResultsInTheList) {
  if (!std::filesystem::exists(contentDir() / "replays" / "vinc_3.json")) GTEST_SKIP() << "crane replays missing";

  // Entry menu (first-run values), play, crane family, level 0.
  nlohmann::json report = openFirstLevelFromMenus("Crane", {"/Canvas/CranePage/Level1/Lock"});
  ASSERT_TRUE(report.is_object());
  ASSERT_EQ(report["scene"], "vinc") << report["log"].dump(1);
  EXPECT_EQ(prefInt(report["prefs"], "TruckLevelIDvinc"), 0);
  EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumvinc"), 1) << "first run opens the first crane level only";
  const int coinsAtStart = prefInt(report["prefs"], "Coins");
  const int xpAtStart = prefInt(report["prefs"], "LevelXP");

  // Each replay plays its level to the finish and taps continue: the scene reloads on the next
  // level. On the cargo level the player taps Menu instead: its completion has already opened the
  // next level, which the player then picks from the list.
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("crane level " + std::to_string(level));
    const auto shipped = contentDir() / "replays" / ("vinc_" + std::to_string(level) + ".json");
    const bool viaMenu = level == 2;
    report = run("vinc", viaMenu ? tapMenuInsteadOfContinue(shipped) : shipped, {"/Canvas/FamilyComplete"});
    ASSERT_TRUE(report.is_object());
    if (viaMenu) {
      ASSERT_EQ(report["scene"], "giris") << report["log"].dump(1);
      EXPECT_EQ(prefInt(report["prefs"], "Starvinc2"), 3) << "the cargo level stores its stars";
      EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumvinc"), 4) << "and opens the next level by itself";
      EXPECT_EQ(prefInt(report["prefs"], "TruckLevelIDvinc"), 2);
      const auto pick = writeReplay("pick3.json", R"({"scene": "giris", "dt": 0.02, "frames": 60, "events": [
          {"frame": 3, "control": "/Canvas/Main/Play", "action": "click"},
          {"frame": 20, "control": "/Canvas/Families/Crane", "action": "click"},
          {"frame": 25, "control": "/Canvas/CranePage/Level3", "action": "click"}]})");
      report = run("giris", pick);
      ASSERT_EQ(report["scene"], "vinc") << report["log"].dump(1);
      ASSERT_EQ(prefInt(report["prefs"], "TruckLevelIDvinc"), 3) << "level 3 is open in the list";
      continue;
    }
    EXPECT_EQ(report["scene"], "vinc");
    ASSERT_EQ(prefInt(report["prefs"], "TruckLevelIDvinc"), level + 1) << report["log"].dump(1);
    // Finishing the newest level opens the next one and continue adds nothing to that.
    EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumvinc"), level + 2);
  }

  EXPECT_TRUE(report["watch"]["/Canvas/FamilyComplete"]["active"].get<bool>()) << "continuing past the last level";

  const nlohmann::json& prefs = report["prefs"];
  // Every level completes with no collision: three stars each, the cargo level's direct finish
  // included.
  const int stars[4] = {3, 3, 3, 3};
  for (int level = 0; level < 4; ++level)
    EXPECT_EQ(prefInt(prefs, "Starvinc" + std::to_string(level)), stars[level]) << "level " << level;
  EXPECT_EQ(prefInt(prefs, "TotalPassed"), 4);
  EXPECT_EQ(prefInt(prefs, "TotalFailed"), 0);
  EXPECT_EQ(prefInt(prefs, "Coins") - coinsAtStart, 12) << "three coins a clean level";
  EXPECT_EQ(prefInt(prefs, "LevelXP") - xpAtStart, 12);
  // Untimed levels keep their full remaining time; the timed run keeps what was left of 1:15.
  EXPECT_EQ(prefs.value("TruckSecondsvinc0", 0.0), 59.0);
  EXPECT_EQ(prefs.value("TruckSecondsvinc1", 0.0), 59.0);
  EXPECT_EQ(prefs.value("TruckSecondsvinc2", 0.0), 59.0);
  const int minutes3 = prefInt(prefs, "TruckMinutesvinc3");
  const double seconds3 = prefs.value("TruckSecondsvinc3", 0.0);
  // The clean timed run beats its limit with 20 to 40 seconds to spare.
  EXPECT_GE(minutes3 * 60 + seconds3, 20.0);
  EXPECT_LE(minutes3 * 60 + seconds3, 40.0);
  // The last level's completion counts one past the list, and the index points past it: the
  // scene says the family is complete.
  EXPECT_EQ(prefInt(prefs, "TruckLevelNumvinc"), 5);
  EXPECT_EQ(prefInt(prefs, "TruckLevelIDvinc"), 4);

  // The crane list, built again from the stored values.
  CraneList list(prefs);
  ASSERT_TRUE(list.scene);
  for (int level = 0; level < 4; ++level) {
    const std::string entry = "/Canvas/CranePage/Level" + std::to_string(level);
    SCOPED_TRACE(entry);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(list.active(entry + "/Star" + std::to_string(s)), s <= stars[level]);
    if (level > 0) {
      EXPECT_FALSE(list.active(entry + "/Lock"));
    }
  }
  // The first three levels have no time limit: the list shows no time for them.
  EXPECT_EQ(list.text("/Canvas/CranePage/Level0/BestTime"), "");
  EXPECT_EQ(list.text("/Canvas/CranePage/Level1/BestTime"), "");
  EXPECT_EQ(list.text("/Canvas/CranePage/Level2/BestTime"), "");
  char best3[16];
  std::snprintf(best3, sizeof best3, "%02d:%02d", minutes3, static_cast<int>(seconds3));
  EXPECT_EQ(list.text("/Canvas/CranePage/Level3/BestTime"), best3);
}

TEST_F(Campaign, EveryTractorLevelPlayedFromTheMenusOpensTheNext) {
  if (!std::filesystem::exists(contentDir() / "replays" / "traktor_3.json")) GTEST_SKIP() << "tractor replays missing";
  nlohmann::json report = openFirstLevelFromMenus("Traktor");
  ASSERT_TRUE(report.is_object());
  ASSERT_EQ(report["scene"], "traktor") << report["log"].dump(1);
  EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumTraktor"), 1) << "first run opens the first tractor level only";

  // Couple, tow, park; the covered trailer on the third level and the clock on the fourth.
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("tractor level " + std::to_string(level));
    report = run("traktor", contentDir() / "replays" / ("traktor_" + std::to_string(level) + ".json"),
                 {"/Canvas/FamilyComplete"});
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "traktor");
    ASSERT_EQ(prefInt(report["prefs"], "TruckLevelIDTraktor"), level + 1) << report["log"].dump(1);
    EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumTraktor"), level + 2);
    EXPECT_EQ(prefInt(report["prefs"], "StarTraktor" + std::to_string(level)), 3);
  }
  EXPECT_TRUE(report["watch"]["/Canvas/FamilyComplete"]["active"].get<bool>()) << "continuing past the last level";
  const nlohmann::json& prefs = report["prefs"];
  EXPECT_EQ(prefInt(prefs, "TotalFailed"), 0);
  // The timed level keeps what was left of its minute: coupling and the drive take 20 to 40 s.
  const double left = prefInt(prefs, "TruckMinutesTraktor3") * 60 + prefs.value("TruckSecondsTraktor3", 0.0);
  EXPECT_GE(left, 20.0);
  EXPECT_LE(left, 40.0);
  expectTimesOnlyOnTheTimedLevel(prefs, 4, "/Canvas/TraktorPage", "Traktor");
}

// The third tractor level asks for the covered trailer: the first level's run with the
// semi-trailer, into a zone at the same place, finishes nothing there.
TEST_F(Campaign, TheCoveredTrailerLevelIsNotWonWithTheSemiTrailer) {
  if (!std::filesystem::exists(contentDir() / "replays" / "traktor_0.json")) GTEST_SKIP() << "tractor replays missing";
  RunOptions o;
  o.headless = true;
  o.contentDir = contentDir();
  o.dataDir = data;
  o.scene = "traktor";
  o.sceneGiven = true;
  o.level = 2;
  o.replay = contentDir() / "replays" / "traktor_0.json";
  HeadlessResult r = runHeadless(o, gameHooks());
  ASSERT_EQ(r.exitCode, 0);
  const nlohmann::json& prefs = r.report["prefs"];
  EXPECT_EQ(prefInt(prefs, "TruckLevelIDTraktor"), 2) << r.report["log"].dump(1);
  EXPECT_EQ(prefInt(prefs, "StarTraktor2"), 0);
  EXPECT_EQ(prefInt(prefs, "TotalPassed"), 0);
}

TEST_F(Campaign, EveryDozerLevelPlayedFromTheMenusUnlocksTheNextOnTheBareKeys) {
  if (!std::filesystem::exists(contentDir() / "replays" / "dozer_3.json")) GTEST_SKIP() << "dozer replays missing";

  nlohmann::json report = openFirstLevelFromMenus("Dozer");
  ASSERT_TRUE(report.is_object());
  ASSERT_EQ(report["scene"], "dozer") << report["log"].dump(1);
  EXPECT_EQ(prefInt(report["prefs"], "TruckLevelID"), 0);
  const int unlockedAtStart = prefInt(report["prefs"], "TruckLevelNum");
  const int coinsAtStart = prefInt(report["prefs"], "Coins");

  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("dozer level " + std::to_string(level));
    report = run("dozer", contentDir() / "replays" / ("dozer_" + std::to_string(level) + ".json"), {"/Canvas/FamilyComplete"});
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "dozer");
    ASSERT_EQ(prefInt(report["prefs"], "TruckLevelID"), level + 1) << report["log"].dump(1);
    EXPECT_EQ(prefInt(report["prefs"], "Star" + std::to_string(level)), 3) << "a clean run";
    EXPECT_FALSE(report["prefs"].contains("TruckLevelIDvinc")) << "nothing lands on the crane's keys";
  }
  EXPECT_TRUE(report["watch"]["/Canvas/FamilyComplete"]["active"].get<bool>()) << "continuing past the last level";
  const nlohmann::json& prefs = report["prefs"];
  EXPECT_GE(prefInt(prefs, "TruckLevelNum"), std::max(unlockedAtStart, 4));
  EXPECT_EQ(prefInt(prefs, "TotalPassed"), 4);
  EXPECT_EQ(prefInt(prefs, "TotalFailed"), 0);
  EXPECT_EQ(prefInt(prefs, "Coins") - coinsAtStart, 12);
  // The timed run keeps what was left of its 30 seconds.
  const double left = prefInt(prefs, "TruckMinutes3") * 60 + prefs.value("TruckSeconds3", 0.0);
  EXPECT_GT(left, 5.0);
  EXPECT_LT(left, 30.0);
  expectTimesOnlyOnTheTimedLevel(prefs, 1, "/Canvas/DozerPage", "");

  // The dozer list, built again from the stored values: every level open with its three stars.
  CraneList list(prefs, 1);
  ASSERT_TRUE(list.scene);
  for (int level = 0; level < 4; ++level) {
    const std::string entry = "/Canvas/DozerPage/Level" + std::to_string(level);
    SCOPED_TRACE(entry);
    for (int s = 1; s <= 3; ++s) EXPECT_TRUE(list.active(entry + "/Star" + std::to_string(s)));
    EXPECT_FALSE(list.active(entry + "/Lock"));
  }
}

// The rack level played by a touch player: only on-screen controls, the mast's buttons among
// them, pressed and released; no key at all.
TEST_F(Campaign, TheForkliftRackLevelIsWonByOnScreenButtonsAlone) {
  const auto replay = contentDir() / "replays" / "forklift_touch.json";
  nlohmann::json shipped = nlohmann::json::parse(std::ifstream(replay));
  bool mast = false;
  for (const auto& e : shipped["events"]) {
    ASSERT_FALSE(e.contains("key")) << e.dump();
    mast = mast || e.value("control", "") == "/Canvas/MastUp";
  }
  ASSERT_TRUE(mast) << "the replay raises the mast by its button";

  RunOptions o;
  o.headless = true;
  o.contentDir = contentDir();
  o.dataDir = data;
  o.scene = "forklift";
  o.sceneGiven = true;
  o.level = 1;
  o.replay = replay;
  HeadlessResult r = runHeadless(o, gameHooks());
  ASSERT_EQ(r.exitCode, 0);
  const nlohmann::json& prefs = r.report["prefs"];
  EXPECT_EQ(prefInt(prefs, "Starforklift1"), 3) << r.report["log"].dump(1);
  EXPECT_EQ(prefInt(prefs, "TruckLevelIDforklift"), 2) << "continue opened the next level";
}

TEST_F(Campaign, EveryForkliftLevelPlayedFromTheMenusLeavesItsResultsInTheList) {
  if (!std::filesystem::exists(contentDir() / "replays" / "forklift_3.json")) GTEST_SKIP() << "forklift replays missing";

  nlohmann::json report = openFirstLevelFromMenus("Forklift", {"/Canvas/ForkliftPage/Level1/Lock"});
  ASSERT_TRUE(report.is_object());
  ASSERT_EQ(report["scene"], "forklift") << report["log"].dump(1);
  EXPECT_EQ(prefInt(report["prefs"], "TruckLevelIDforklift"), 0);
  EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumforklift"), 1) << "first run opens the first forklift level only";
  const int coinsAtStart = prefInt(report["prefs"], "Coins");

  // Park, the rack's top beams, the truck's three pallets, the timed run: each replay wins its
  // level and taps continue, which reloads the scene on the next one.
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("forklift level " + std::to_string(level));
    report = run("forklift", contentDir() / "replays" / ("forklift_" + std::to_string(level) + ".json"), {"/Canvas/FamilyComplete"});
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "forklift");
    ASSERT_EQ(prefInt(report["prefs"], "TruckLevelIDforklift"), level + 1) << report["log"].dump(1);
    EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumforklift"), level + 2);
  }
  EXPECT_TRUE(report["watch"]["/Canvas/FamilyComplete"]["active"].get<bool>()) << "continuing past the last level";

  const nlohmann::json& prefs = report["prefs"];
  for (int level = 0; level < 4; ++level) EXPECT_EQ(prefInt(prefs, "Starforklift" + std::to_string(level)), 3) << level;
  EXPECT_EQ(prefInt(prefs, "Coins") - coinsAtStart, 12) << "three coins a clean level";
  EXPECT_EQ(prefs.value("TruckSecondsforklift0", 0.0), 59.0) << "an untimed level keeps its full time";
  const int minutes3 = prefInt(prefs, "TruckMinutesforklift3");
  const double seconds3 = prefs.value("TruckSecondsforklift3", 0.0);
  EXPECT_GE(minutes3 * 60 + seconds3, 30.0) << "the timed run beats its minute with time to spare";
  EXPECT_LE(minutes3 * 60 + seconds3, 50.0);
  // The crane family's results are left alone.
  EXPECT_EQ(prefInt(prefs, "Starvinc0"), 0);
  EXPECT_EQ(prefInt(prefs, "TruckLevelNumvinc"), 1);

  CraneList list(prefs, 3);
  ASSERT_TRUE(list.scene);
  for (int level = 0; level < 4; ++level) {
    const std::string entry = "/Canvas/ForkliftPage/Level" + std::to_string(level);
    SCOPED_TRACE(entry);
    for (int s = 1; s <= 3; ++s) EXPECT_TRUE(list.active(entry + "/Star" + std::to_string(s)));
    EXPECT_FALSE(list.active(entry + "/Lock"));
  }
  EXPECT_EQ(list.text("/Canvas/ForkliftPage/Level0/BestTime"), "");
  char best3[16];
  std::snprintf(best3, sizeof best3, "%02d:%02d", minutes3, static_cast<int>(seconds3));
  EXPECT_EQ(list.text("/Canvas/ForkliftPage/Level3/BestTime"), best3);
}

// Each crane level asks for what its name promises: its shipped replay wins it and a copy that
// takes the shortcut loses. Level 0 is a reverse into a bay between barriers, not a straight run
// up the road and a stop; level 1 a lift over the compound's fence, which a load slewed round
// low is caught on; level 2 rocks placed on a narrow strip, not a metre short of it; level 3 a
// limit the clean run beats with some half a minute to spare, and no more.
TEST_F(Campaign, CraneLevelsAskForWhatTheirNamesPromise) {
  if (!std::filesystem::exists(contentDir() / "replays" / "vinc_2.json")) GTEST_SKIP() << "crane replays missing";
  struct Case {
    int level;
    const char* what;
    std::function<void(nlohmann::json&)> spoil;  // rewrites the replay's events
    const char* spoiledLog;  // a line the shortcut's run logs, or null
  };
  const Case cases[] = {
      {0, "full throttle up the road, then the brake",
       [](nlohmann::json& events) {
         nlohmann::json kept = nlohmann::json::array();
         for (auto& e : events)
           if (e.value("control", "") == "/Canvas/StartCrane") kept.push_back(e);
         const int go = kept.back()["frame"].get<int>() + 40;
         for (auto [frame, key, down] : {std::tuple{go, "UpArrow", true}, {go + 300, "UpArrow", false},
                                         {go + 300, "Space", true}, {go + 400, "Space", false}})
           kept.push_back({{"frame", frame}, {"key", key}, {"down", down}});
         events = kept;
       },
       nullptr},
      {1, "the load slewed round without the boom raised",
       [](nlohmann::json& events) {
         nlohmann::json kept = nlohmann::json::array();
         for (auto& e : events)
           if (e.value("key", "") != "R") kept.push_back(e);
         events = kept;
       },
       "Load caught: slew stalled"},
      {2, "the rocks set down a metre short of the strip",
       [](nlohmann::json& events) {
         // The first telescope hold reaches 8 m; let go of it 28 frames early, at 7 m.
         for (auto& e : events)
           if (e.value("key", "") == "T" && !e.value("down", true)) {
             e["frame"] = e["frame"].get<int>() - 28;
             break;
           }
         for (auto& e : events)
           if (e.value("key", "") == "Period" && !e.value("down", true)) {
             e["frame"] = e["frame"].get<int>() - 28;
             break;
           }
       },
       nullptr},
      {3, "the same clean run, 35 s late off the start",
       [](nlohmann::json& events) {
         for (auto& e : events) e["frame"] = e["frame"].get<int>() + 35 * 50;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shipped = contentDir() / "replays" / ("vinc_" + std::to_string(c.level) + ".json");
    for (bool spoiled : {false, true}) {
      nlohmann::json r = nlohmann::json::parse(std::ifstream(shipped));
      if (spoiled) {
        c.spoil(r["events"]);
        r["frames"] = r["events"].back()["frame"].get<int>() + 600;
      }
      RunOptions o;
      o.headless = true;
      o.contentDir = contentDir();
      o.dataDir = data / (std::to_string(c.level) + (spoiled ? "spoiled" : "shipped"));
      std::filesystem::create_directories(o.dataDir);
      o.scene = "vinc";
      o.sceneGiven = true;
      o.level = c.level;
      o.replay = writeReplay("level" + std::to_string(c.level) + (spoiled ? "_spoiled.json" : ".json"), r.dump());
      const nlohmann::json report = runHeadless(o, gameHooks()).report;
      EXPECT_EQ(prefInt(report["prefs"], "TotalPassed"), spoiled ? 0 : 1) << "level " << c.level << (spoiled ? " spoiled" : " as shipped");
      if (spoiled && c.spoiledLog) {
        const std::string log = report["log"].dump();
        EXPECT_NE(log.find(c.spoiledLog), std::string::npos) << "level " << c.level;
      }
    }
  }
}

}  // namespace
}  // namespace og
