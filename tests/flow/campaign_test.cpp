// The crane family played through like a player would, headless, on one save-data folder: from a
// fresh store the entry menu and the crane list lead to level 0; each level's replay plays it to
// the finish and taps continue, which opens the next one. Then the crane list shows the results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "flow/menu_pages.h"
#include "platform/app/headless.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"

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
  std::filesystem::path data;

  void SetUp() override {
    data = std::filesystem::temp_directory_path() /
           ("outrigger-campaign-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
  }
  void TearDown() override { std::filesystem::remove_all(data); }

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
};

// The crane list as a fresh menu scene builds it from the stored values.
struct CraneList {
  Engine engine;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<PrefStore> prefs;
  Input input;
  std::unique_ptr<Scene> scene;

  explicit CraneList(const nlohmann::json& stored) {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(contentDir(), registry);
    engine.instantiator = content.get();
    prefs = PrefStore::inMemory(engine.log);
    for (const auto& [key, value] : stored.items()) {
      if (value.is_number_integer()) prefs->setInt(key, value.get<int>());
      else prefs->setFloat(key, value.get<float>());
    }
    engine.prefs = prefs.get();
    engine.input = &input;
    engine.setActiveSceneName("menu");
    std::vector<std::string> errors;
    scene = content->loadScene(engine, "menu", errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    if (!scene) return;
    scene->runFrame(0.02f);
    // The player taps the crane family: its page wakes with the stored values.
    if (auto* pages = scene->findFirst<flow::MenuPages>()) pages->ShowPage(2);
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

TEST_F(Campaign, EveryCraneLevelPlayedFromTheMenusLeavesItsResultsInTheList) {
  if (!std::filesystem::exists(contentDir() / "replays" / "vinc_3.json")) GTEST_SKIP() << "crane replays missing";

  // Entry menu (first-run values), play, crane family, level 0.
  const auto menus = writeReplay("menus.json", R"({"scene": "giris", "dt": 0.02, "frames": 60, "events": [
      {"frame": 3, "control": "/Canvas/Main/Play", "action": "click"},
      {"frame": 20, "control": "/Canvas/Families/Crane", "action": "click"},
      {"frame": 25, "control": "/Canvas/CranePage/Level0", "action": "click"}]})");
  nlohmann::json report = run("giris", menus, {"/Canvas/CranePage/Level1/Lock"});
  ASSERT_TRUE(report.is_object());
  ASSERT_EQ(report["scene"], "vinc") << report["log"].dump(1);
  EXPECT_EQ(prefInt(report["prefs"], "TruckLevelIDvinc"), 0);
  EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumvinc"), 1) << "first run opens the first crane level only";
  const int coinsAtStart = prefInt(report["prefs"], "Coins");
  const int xpAtStart = prefInt(report["prefs"], "LevelXP");

  // Each replay plays its level to the finish and taps continue: the scene reloads on the next level.
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("crane level " + std::to_string(level));
    report = run("vinc", contentDir() / "replays" / ("vinc_" + std::to_string(level) + ".json"), {"/Canvas/FamilyComplete"});
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "vinc");
    ASSERT_EQ(prefInt(report["prefs"], "TruckLevelIDvinc"), level + 1) << report["log"].dump(1);
    // Finishing the newest level opens the next one and continue adds nothing to that; the cargo
    // level's direct finish opens nothing, so there continue opens the level it moves to.
    EXPECT_EQ(prefInt(report["prefs"], "TruckLevelNumvinc"), level + 2);
  }

  EXPECT_TRUE(report["watch"]["/Canvas/FamilyComplete"]["active"].get<bool>()) << "continuing past the last level";

  const nlohmann::json& prefs = report["prefs"];
  // Parking, lift-and-place and the timed run complete with no collision: three stars each. The
  // cargo level ends through the direct finish, which scores nothing.
  const int stars[4] = {3, 3, 0, 3};
  for (int level = 0; level < 4; ++level)
    EXPECT_EQ(prefInt(prefs, "Starvinc" + std::to_string(level)), stars[level]) << "level " << level;
  EXPECT_EQ(prefInt(prefs, "TotalPassed"), 3);
  EXPECT_EQ(prefInt(prefs, "TotalFailed"), 0);
  EXPECT_EQ(prefInt(prefs, "Coins") - coinsAtStart, 9) << "three coins a clean level";
  EXPECT_EQ(prefInt(prefs, "LevelXP") - xpAtStart, 9);
  // Untimed levels keep their full remaining time; the timed run keeps what was left of 2:59.
  EXPECT_EQ(prefs.value("TruckSecondsvinc0", 0.0), 59.0);
  EXPECT_EQ(prefs.value("TruckSecondsvinc1", 0.0), 59.0);
  EXPECT_FALSE(prefs.contains("TruckSecondsvinc2"));
  const int minutes3 = prefInt(prefs, "TruckMinutesvinc3");
  const double seconds3 = prefs.value("TruckSecondsvinc3", 0.0);
  EXPECT_GT(minutes3 * 60 + seconds3, 0.0);
  EXPECT_LT(minutes3 * 60 + seconds3, 179.0);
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
  EXPECT_EQ(list.text("/Canvas/CranePage/Level0/BestTime"), "00:59");
  EXPECT_EQ(list.text("/Canvas/CranePage/Level1/BestTime"), "00:59");
  EXPECT_EQ(list.text("/Canvas/CranePage/Level2/BestTime"), "00:00");
  char best3[16];
  std::snprintf(best3, sizeof best3, "%02d:%02d", minutes3, static_cast<int>(seconds3));
  EXPECT_EQ(list.text("/Canvas/CranePage/Level3/BestTime"), best3);
}

}  // namespace
}  // namespace og
