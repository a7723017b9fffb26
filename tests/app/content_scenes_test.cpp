// Every shipped scene loads, runs 600 headless frames without refusing anything, and renders a
// frame offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>


#include "app/register_all.h"
#include "menus/store_links.h"
#include "platform/app/headless.h"
#include "platform/content/scene_loader.h"
#include "platform/core/content_folder.h"
#include "platform/core/engine.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

fs::path contentDir() { return fs::path(std::getenv("OUTRIGGER_CONTENT")); }

// Directory order is unspecified, so the names are sorted: every call gives the same list, and the
// render test relies on front() being the scene it ran first. Files other than .json are passed
// over.
std::vector<std::string> shippedScenes() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(contentDir() / "scenes"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ShippedScenes, EachRunsSixHundredFramesHeadless) {
  for (const std::string& name : shippedScenes()) {
    SCOPED_TRACE(name);
    RunOptions o;
    o.contentDir = contentDir();
    o.scene = name;
    o.frames = 600;
    HeadlessResult r = runHeadless(o, gameHooks());
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_TRUE(r.report.is_object());
    // The search is case-sensitive and covers each logged line, so a run that exits with 0 still
    // fails on one "refused" or "NaN".
    for (const auto& line : r.report["log"]) {
      std::string l = line.get<std::string>();
      EXPECT_EQ(l.find("refused"), std::string::npos) << l;
      EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    }
  }
}

TEST(ShippedScenes, EachRendersAFrameOffscreen) {
  test::TempDir dir("shots");
  for (const std::string& name : shippedScenes()) {
    SCOPED_TRACE(name);
    RunOptions o;
    o.contentDir = contentDir();
    o.scene = name;
    o.frames = 3;
    o.dataDir = dir / "data";
    fs::path shot = dir / (name + ".png");
    o.screenshots = {{shot, 2}};
    o.report = dir / (name + ".json");
    int code = runApp(o, gameHooks());
    // Only the first scene may skip the test: a failed run that left no picture there is taken as
    // a machine without GL. Once one scene has rendered, the same result in a later one is a real
    // failure.
    if (code != 0 && name == shippedScenes().front() && !fs::exists(shot))
      GTEST_SKIP() << "no offscreen GL context here";
    ASSERT_EQ(code, 0);
    EXPECT_GT(fs::file_size(shot), 1000u);
  }
}

// Runs from a folder that holds no content, with OUTRIGGER_CONTENT unset; puts both back after.
struct ElsewhereRun {
  // Members are initialised in this order before the constructor body runs, so the folder and the
  // variable are saved before either changes. The variable must be set at this point.
  fs::path before = fs::current_path();
  std::string env = std::getenv("OUTRIGGER_CONTENT");
  // Destroyed after the destructor body, by which time the process has already left this folder.
  test::TempDir dir{"elsewhere"};
  ElsewhereRun() {
    fs::current_path(dir.path());
    unsetenv("OUTRIGGER_CONTENT");
  }
  ~ElsewhereRun() {
    fs::current_path(before);
    setenv("OUTRIGGER_CONTENT", env.c_str(), 1);
  }
};

TEST(ShippedScenes, ACraneLevelFromAnotherFolderReadsTheOneContentFolder) {
  // Read while OUTRIGGER_CONTENT is still set; inside the loop ElsewhereRun has cleared it.
  const fs::path content = contentDir();
  struct Case {
    const char* what;
    fs::path given;
  };
  // The empty path in the second case leaves runApp to find the content without an option, a
  // variable or a useful working folder.
  for (const Case& c : {Case{"--content given", content}, Case{"found beside the executable", {}}}) {
    SCOPED_TRACE(c.what);
    ElsewhereRun elsewhere;
    RunOptions o;
    o.contentDir = c.given;
    o.scene = "vinc";
    o.sceneGiven = true;
    o.level = 1;
    o.frames = 3;
    o.dataDir = elsewhere.dir / "data";
    const fs::path shot = elsewhere.dir / "shot.png";
    o.screenshots = {{shot, 2}};
    o.report = elsewhere.dir / "report.json";
    const int code = runApp(o, gameHooks());
    // Skipping returns from the test, and the destructor of elsewhere still restores the folder
    // and the variable.
    if (code != 0 && !fs::exists(shot)) GTEST_SKIP() << "no offscreen GL context here";
    ASSERT_EQ(code, 0);
    const Result<Json> report = parseJsonFile(o.report);
    ASSERT_TRUE(report) << report.error();
    for (const auto& line : (*report)["log"]) {
      const std::string l = line.get<std::string>();
      EXPECT_EQ(l.find("unknown material"), std::string::npos) << l;
      EXPECT_EQ(l.find("not loaded"), std::string::npos) << l;
      EXPECT_EQ(l.find("cannot"), std::string::npos) << l;
    }
    // The entry menu's store links, asked of an engine that holds the same folder.
    Engine engine;
    // The link has to come through this service, since the working folder holds no content here.
    engine.services.set(std::make_unique<ContentFolder>(ContentFolder{content}));
    EXPECT_NE(storeLink(engine, "rate"), "");
    EXPECT_EQ(engine.log.lines().size(), 0u);
  }
}

}  // namespace
}  // namespace og
