// Every shipped scene loads, runs 600 headless frames without refusing anything, and renders a
// frame offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/register_all.h"
#include "platform/app/headless.h"

namespace og {
namespace {

namespace fs = std::filesystem;

fs::path contentDir() { return fs::path(std::getenv("OUTRIGGER_CONTENT")); }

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
    for (const auto& line : r.report["log"]) {
      std::string l = line.get<std::string>();
      EXPECT_EQ(l.find("refused"), std::string::npos) << l;
      EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    }
  }
}

TEST(ShippedScenes, EachRendersAFrameOffscreen) {
  fs::path dir = fs::temp_directory_path() / ("outrigger-shots-" + std::to_string(::getpid()));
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
    if (code != 0 && name == shippedScenes().front() && !fs::exists(shot))
      GTEST_SKIP() << "no offscreen GL context here";
    ASSERT_EQ(code, 0);
    EXPECT_GT(fs::file_size(shot), 1000u);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace og
