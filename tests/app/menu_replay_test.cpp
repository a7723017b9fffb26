// The menus played like a player would, through the headless runner: from a fresh store, tap the
// crane family and its first level, and the crane scene starts at level 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/register_all.h"
#include "platform/app/headless.h"

namespace og {
namespace {

std::filesystem::path envPath(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

TEST(MenuReplay, TappingTheCraneFamilyAndLevelZeroStartsTheCraneScene) {
  const auto content = envPath("OUTRIGGER_CONTENT", "content");
  if (!std::filesystem::exists(content / "scenes" / "vinc.json")) GTEST_SKIP() << "the crane levels are not in this checkout yet";
  RunOptions o;
  o.headless = true;
  o.contentDir = content;
  o.scene = "menu";
  o.sceneGiven = true;
  o.replay = envPath("OUTRIGGER_FIXTURES", "tests/fixtures") / "menu_crane_level0.json";
  o.frames = 40;
  HeadlessResult r = runHeadless(o, gameHooks());
  ASSERT_EQ(r.exitCode, 0) << r.report.dump(1);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_EQ(r.report["scene"], "vinc");
  const auto& prefs = r.report["prefs"];
  ASSERT_TRUE(prefs.contains("TruckLevelIDvinc")) << prefs.dump(1);
  EXPECT_EQ(prefs["TruckLevelIDvinc"], 0);
}

}  // namespace
}  // namespace og
