// `--level N`: a level of the scene's family, counted from the family scene's level list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/level_check.h"
#include "app/register_all.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

TEST(LevelCheck, CountsTheFamilySceneLevelList) {
  test::TempDir tmp("levels");
  fs::create_directories(tmp / "scenes");
  fs::create_directories(tmp / "prefabs");
  // The temporary stream closes at the end of the statement, so each file is complete on disk
  // before the library reads it.
  auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(tmp / rel) << text; };
  // The crane's list stands in the scene; the forklift's comes from a prefab whose list an
  // instance override lengthens; the dozer's scene is missing.
  write("scenes/vinc.json", R"({"objects": [{"components": [{"type": "LevelLoadervinc", "Levels": ["/A", "/B"]}]}]})");
  // The prefab names itself as its own child, so a search for the list that follows children has
  // to stop by itself.
  write("prefabs/lists.json", R"({"components": [{"type": "LevelLoaderForklift", "Levels": ["/A"]}], "children": [{"prefab": "lists"}]})");
  // The "." override addresses the prefab's root and replaces its one-entry list with three, which
  // gives levels 0 to 2. Were the override ignored, level 2 would be refused.
  write("scenes/forklift.json", R"({"objects": [{"prefab": "lists",
      "overrides": {".": {"components": {"LevelLoaderForklift": {"Levels": ["/A", "/B", "/C"]}}}}}]})");
  // No component type is registered, so the lists have to be found without any registered loader
  // class.
  Registry registry;
  ContentLibrary content(tmp.path(), registry);
  struct Case {
    const char* scene;
    int level;
    const char* problem;  // fragment, or "" when the level is fine
  };
  // Two entries allow levels 0 and 1, so 2 is the first one refused. "yard" shows that a scene is
  // checked against its family's scene, here "dozer", and not against its own file.
  const Case cases[] = {
      {"vinc", 0, ""},
      {"vinc", 1, ""},
      {"vinc", 2, "--level 2: the crane family has levels 0 to 1"},
      {"vinc", 99999, "levels 0 to 1"},
      {"vinc", -1, "levels 0 to 1"},
      {"forklift", 2, ""},
      {"forklift", 3, "the forklift family has levels 0 to 2"},
      {"yard", 0, "the dozer family's scene \"dozer\" lists no levels (LevelLoaderDozer.Levels)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.level));
    std::string why = levelProblem(content, c.scene, c.level);
    if (*c.problem == 0) EXPECT_EQ(why, "");
    else EXPECT_NE(why.find(c.problem), std::string::npos) << why;
  }
}

TEST(LevelCheck, ALevelBeyondTheShippedListExitsTwoAndStoresNothing) {
  test::TempDir data("data");
  RunOptions o;
  o.contentDir = fs::path(std::getenv("OUTRIGGER_CONTENT"));
  o.headless = true;
  o.scene = "vinc";
  o.sceneGiven = true;
  o.level = 99999;
  o.frames = 1;
  o.dataDir = data.path();
  EXPECT_EQ(runApp(o, gameHooks()), 2);
  Log log;
  // The store is opened afresh from the data folder, so this sees what the run left on disk. The
  // level key must be absent altogether; the refusal has to come before the choice is saved.
  auto store = PrefStore::open(prefsFileIn(data.path()), log);
  ASSERT_TRUE(store) << store.error();
  EXPECT_FALSE((*store)->find(keys::levelId(keys::family(keys::FamilyId::Crane))));
}

}  // namespace
}  // namespace og
