// The menu scenes as shipped: they load, wire their buttons to existing operations, and a fresh
// store sees the crane list with level 0 open; the reset page clears the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "app/register_all.h"
#include "progress/keys.h"
#include "platform/content/scene_loader.h"
#include "kit/first_run.h"
#include "kit/kit_level_select.h"
#include "kit/loading_screen.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

struct ContentRun : test::SceneRig {
  Registry registry;
  std::unique_ptr<ContentLibrary> library;

  ContentRun() {
    // A menu scene may hold any of the game's components (ads, settings, cameras): register them all.
    registerAllComponents(registry);
    const char* root = std::getenv("OUTRIGGER_CONTENT");
    library = std::make_unique<ContentLibrary>(root ? root : "content", registry);
  }
  ::testing::AssertionResult load(const std::string& name) {
    std::vector<std::string> errors;
    scene.reset();
    scene = library->loadScene(engine, name, errors);
    if (!scene) {
      std::string all;
      for (auto& e : errors) all += e + "\n";
      return ::testing::AssertionFailure() << all;
    }
    engine.setActiveSceneName(name);
    return ::testing::AssertionSuccess();
  }
  // Runs a button's click wiring directly, as a replay's click would.
  void click(const std::string& path) {
    SceneObject* o = scene->findPath(path);
    ASSERT_NE(o, nullptr) << path;
    Button* b = o->getComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    runOperationCalls(b->onClick, registry, engine.log);
  }
};

TEST(MenuScenes, EveryMenuSceneLoadsAndRuns) {
  for (const char* name : {"giris", "menu", "delete", "dozer", "forklift", "traktor"}) {
    SCOPED_TRACE(name);
    ContentRun run;
    ASSERT_TRUE(run.load(name));
    run.frames(30);
    for (const auto& line : run.engine.log.lines()) EXPECT_EQ(line.find("refused"), std::string::npos) << line;
  }
}

TEST(MenuScenes, EveryButtonCallsAnExistingOperation) {
  for (const char* name : {"giris", "menu", "delete", "dozer", "forklift", "traktor"}) {
    SCOPED_TRACE(name);
    ContentRun run;
    ASSERT_TRUE(run.load(name));
    for (SceneObject* o : run.scene->objectsInOrder()) {
      if (Button* b = o->getComponent<Button>()) {
        EXPECT_EQ(validateOperationCalls(b->onClick, run.registry), "") << o->path();
      }
    }
  }
}

// What a finger going down on the middle of `path` would press.
Selectable* tapTarget(ContentRun& run, const std::string& path) {
  UiSystem& ui = run.scene->system<UiSystem>();
  ui.layout();
  Vec2 at;
  if (!ui.screenCentre(*run.scene->findPath(path), at)) return nullptr;
  return ui.controlAt(at);
}

TEST(MenuScenes, EveryListOpensTheFirstLevelOfAFreshInstallAndKeepsTheRestLocked) {
  struct Page {
    const char* family;
    const char* page;
    int levels;
  };
  for (const Page& pg : {Page{"/Canvas/Families/Dozer", "/Canvas/DozerPage", 3},
                         Page{"/Canvas/Families/Crane", "/Canvas/CranePage", 4},
                         Page{"/Canvas/Families/Forklift", "/Canvas/ForkliftPage", 3},
                         Page{"/Canvas/Families/Traktor", "/Canvas/TraktorPage", 3}}) {
    SCOPED_TRACE(pg.page);
    ContentRun run;
    ASSERT_TRUE(run.load("giris"));  // the entry scene writes the first-run values
    run.frames(1);
    ASSERT_TRUE(run.load("menu"));
    run.frames(1);
    run.click(pg.family);
    run.frames(1);
    const std::string page = pg.page;
    for (int k = 0; k < pg.levels; ++k) {
      SCOPED_TRACE(k);
      const std::string entry = page + "/Level" + std::to_string(k);
      SceneObject* lock = run.scene->findPath(entry + "/Lock");
      ASSERT_NE(lock, nullptr);
      EXPECT_EQ(lock->activeSelf(), k > 0);
      // A shown lock takes the finger, so only the open entry can be pressed.
      Selectable* pressed = tapTarget(run, entry);
      if (k == 0) EXPECT_EQ(pressed, run.scene->findPath(entry)->getComponent<Button>());
      else EXPECT_EQ(pressed, nullptr);
    }
  }
}

TEST(MenuScenes, TappingTheOpenCraneLevelStoresItAndLoadsTheCraneScene) {
  ContentRun run;
  run.prefs->setInt(keys::levelNum(keys::family(keys::FamilyId::Crane)), 1);
  run.prefs->setInt(keys::levelId(keys::family(keys::FamilyId::Crane)), 3);
  ASSERT_TRUE(run.load("menu"));
  run.frames(1);
  run.click("/Canvas/Families/Crane");
  run.frames(1);
  EXPECT_TRUE(run.scene->findPath("/Canvas/CranePage")->activeInHierarchy());
  run.click("/Canvas/CranePage/Level0");
  run.frames(3);
  EXPECT_EQ(run.engine.pendingScene().value_or(""), "vinc");
  EXPECT_EQ(run.prefs->getInt(keys::levelId(keys::family(keys::FamilyId::Crane))), 0);
}

TEST(MenuScenes, DeletePageClearsTheStoreOnlyAfterConfirming) {
  ContentRun run;
  run.prefs->setInt(std::string(keys::kFirstRun), 3);
  run.prefs->setInt(std::string(keys::kCoins), 500);
  ASSERT_TRUE(run.load("delete"));
  run.frames(5);
  EXPECT_EQ(run.prefs->getInt(std::string(keys::kCoins)), 500);
  run.click("/Canvas/Confirm/Yes");
  run.frames(1);
  EXPECT_TRUE(run.prefs->keys().empty());
  run.click("/Canvas/Done/Back");
  EXPECT_EQ(run.engine.pendingScene().value_or(""), "giris");
}

TEST(MenuScenes, EveryFamilySceneCanPauseAndResume) {
  // Every family scene is driven now and resumes from its pause menu.
  struct Case {
    const char* name;
    const char* resume;
  } cases[] = {{"dozer", "/Canvas/PauseMenu/Resume"},
               {"forklift", "/Canvas/PauseMenu/Resume"},
               {"traktor", "/Canvas/PauseMenu/Resume"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentRun run;
    ASSERT_TRUE(run.load(c.name));
    run.frames(1);
    run.click("/Canvas/PauseControls/Pause");
    EXPECT_EQ(run.engine.time.timeScale, 0.f);
    run.click(c.resume);
    EXPECT_EQ(run.engine.time.timeScale, 1.f);
  }
}

// With no level left the HUD's goal line, which would be an empty band, goes too; the message
// names the family just finished.
TEST(MenuScenes, FamilySceneSaysCompleteWhenTheIndexIsPastTheLastLevel) {
  using enum keys::FamilyId;
  const std::tuple<const char*, keys::FamilyId, const char*> families[] = {
      {"forklift", Forklift, "Every forklift level is complete!"},
      {"dozer", Dozer, "Every dozer level is complete!"},
      {"traktor", Tractor, "Every tractor level is complete!"},
      {"vinc", Crane, "Every crane level is complete!"}};
  for (const auto& [scene, family, message] : families) {
    SCOPED_TRACE(scene);
    ContentRun run;
    run.prefs->setInt(keys::levelId(keys::family(family)), 4);
    ASSERT_TRUE(run.load(scene));
    run.frames(1);
    EXPECT_TRUE(run.scene->findPath("/Canvas/FamilyComplete")->activeSelf());
    EXPECT_EQ(run.scene->findPath("/Canvas/FamilyComplete/Message")->getComponent<Text>()->text, message);
    EXPECT_FALSE(run.scene->findPath("/Canvas/Goal")->activeSelf());
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(run.scene->findPath("/Levels/Level" + std::to_string(k))->activeSelf());
    run.click("/Canvas/FamilyComplete/Menu");
    EXPECT_EQ(run.engine.pendingScene().value_or(""), "giris");
  }
}

// The forklift family says "Loading..." while its retry reloads the level, as its family row asks.
TEST(MenuScenes, ForkliftRetryFromThePauseMenuSaysLoadingAndReloadsTheLevel) {
  ContentRun run;
  run.prefs->setInt(keys::levelId(keys::family(keys::FamilyId::Forklift)), 2);
  ASSERT_TRUE(run.load("forklift"));
  run.frames(1);
  EXPECT_TRUE(run.scene->findPath("/Levels/Level2")->activeSelf());
  run.click("/Canvas/PauseControls/Pause");
  run.click("/Canvas/PauseMenu/Retry");
  EXPECT_EQ(run.scene->findPath("/Canvas/LoadingText")->getComponent<Text>()->text, "Loading...");
  EXPECT_EQ(run.engine.pendingScene().value_or(""), "forklift");
  EXPECT_EQ(run.prefs->getInt("TruckLevelIDforklift"), 2) << "a retry keeps the level";
}

}  // namespace
}  // namespace og
