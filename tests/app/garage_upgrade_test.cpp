// The shipped garage replay (content/replays/garage_upgrade.json): coins earned in the first
// crane level and the starting coins buy an exhaust and an engine upgrade in the garage; the next
// level starts with the exhaust fitted and the crane truck pulling harder than a stock one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/register_all.h"
#include "platform/app/headless.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

std::filesystem::path contentDir() {
  const char* c = std::getenv("OUTRIGGER_CONTENT");
  return c ? c : "content";
}

int prefInt(const nlohmann::json& prefs, const std::string& key) {
  return prefs.contains(key) ? static_cast<int>(prefs[key].get<double>()) : 0;
}

nlohmann::json play(const std::filesystem::path& data, const std::filesystem::path& replay, std::optional<int> level) {
  RunOptions o;
  o.headless = true;
  o.contentDir = contentDir();
  o.dataDir = data;
  o.replay = replay;
  if (level) {
    o.scene = "vinc";
    o.sceneGiven = true;
    o.level = level;
  }
  o.watches = {"/CraneTruck", "/CraneTruck/Exhaust0", "/CraneTruck/Exhaust1"};
  HeadlessResult r = runHeadless(o, gameHooks());
  EXPECT_EQ(r.exitCode, 0);
  return r.report;
}

TEST(GarageUpgrade, BoughtPartsAreFittedAndDriveAtTheNextLevel) {
  const auto shipped = contentDir() / "replays" / "garage_upgrade.json";
  if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "garage replay missing";
  test::TempDir tmp{"garage_upgrade"};
  const nlohmann::json report = play(tmp.path() / "player", shipped, std::nullopt);
  ASSERT_EQ(report["scene"], "vinc") << report["log"].dump(1);
  const nlohmann::json& prefs = report["prefs"];
  EXPECT_EQ(prefInt(prefs, "Starvinc0"), 3) << "the first level was finished";
  EXPECT_EQ(prefInt(prefs, "TruckLevelIDvinc"), 1) << "and the next one started";
  EXPECT_EQ(prefInt(prefs, "0Exhaust1"), 3);
  EXPECT_EQ(prefInt(prefs, "0ExhaustID"), 1);
  EXPECT_EQ(prefInt(prefs, "Engine0"), 1);
  EXPECT_EQ(prefInt(prefs, "Coins"), 1000 + 3 - 350 - 500) << "starting coins, one clean level, the two prices";

  const nlohmann::json& w = report["watch"];
  EXPECT_TRUE(w["/CraneTruck/Exhaust1"]["active"].get<bool>()) << "the bought exhaust is fitted";
  EXPECT_FALSE(w["/CraneTruck/Exhaust0"]["active"].get<bool>());

  // The same start of that level with a stock truck: engine started, the same full throttle.
  const auto stock = tmp.path() / "stock.json";
  std::ofstream(stock) << R"({"scene": "vinc", "dt": 0.02, "frames": 198, "events": [
      {"frame": 5, "control": "/Canvas/StartCrane", "action": "click"},
      {"frame": 47, "key": "UpArrow", "down": true}, {"frame": 197, "key": "UpArrow", "down": false}]})";
  const nlohmann::json baseline = play(tmp.path() / "stock", stock, 1);
  ASSERT_EQ(baseline["scene"], "vinc");
  EXPECT_FALSE(baseline["watch"]["/CraneTruck/Exhaust1"]["active"].get<bool>());
  const double upgraded = w["/CraneTruck"]["position"][2].get<double>();
  const double plain = baseline["watch"]["/CraneTruck"]["position"][2].get<double>();
  EXPECT_GT(upgraded, plain + 0.5) << "the upgraded engine pulls the truck further in the same time";
}

}  // namespace
}  // namespace og
