// The controls page and the controller played through the headless runner, as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/register_all.h"
#include "platform/app/headless.h"
#include "platform/input/key_code.h"

namespace og::test {
namespace {

std::string contentDir() {
  const char* c = std::getenv("OUTRIGGER_CONTENT");
  return c ? c : "content";
}

nlohmann::json play(const std::string& replay, long frames, const std::string& watch) {
  RunOptions o;
  o.headless = true;
  o.frames = frames;
  o.contentDir = contentDir();
  o.replay = contentDir() + "/replays/" + replay;
  o.watches = {watch};
  HeadlessResult r = runHeadless(o, gameHooks());
  EXPECT_EQ(r.exitCode, 0) << r.report.dump(1);
  return r.report;
}

double yaw(const nlohmann::json& report, const std::string& path) { return report["watch"][path]["euler"][1].get<double>(); }

TEST(ControlsReplay, SlewLeftReboundOnTheSettingsPageSlewsWithTheNewKeyInTheLevel) {
  const std::string turntable = "/CraneTruck/Turntable";
  // Q is held from frame 135 to 235, Z from 236 to 486.
  const nlohmann::json beforeZ = play("controls_rebind.json", 236, turntable);
  ASSERT_EQ(beforeZ["scene"], "vinc");
  EXPECT_EQ(beforeZ["prefs"]["KeyrotationCraneLeft"], static_cast<int>(KeyCode::Z)) << "stored from the page";
  EXPECT_NEAR(yaw(beforeZ, turntable), 180.0, 0.01) << "the old key does nothing";
  const nlohmann::json after = play("controls_rebind.json", 498, turntable);
  EXPECT_NEAR(yaw(after, turntable), 180.0 - 60.0, 1.0) << "five seconds of the new key at 12 degrees a second, to the left";
}

}  // namespace
}  // namespace og::test
