// The controls page and the controller played through the headless runner, as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/app/headless.h"
#include "platform/input/key_code.h"

namespace og::test {
namespace {

// Without the environment variable the path is relative, so the test then has to run from the
// directory that holds content.
std::string contentDir() {
  const char* c = std::getenv("OUTRIGGER_CONTENT");
  return c ? c : "content";
}

// Plays a replay from the start and stops after the given number of frames, so two calls with
// different counts give two moments of the same session. A bad exit code is recorded with the
// whole report, but the report is still returned.
nlohmann::json play(const std::string& replay, long frames, std::vector<std::string> watches) {
  RunOptions o;
  o.headless = true;
  o.frames = frames;
  o.contentDir = contentDir();
  o.replay = contentDir() + "/replays/" + replay;
  o.watches = std::move(watches);
  HeadlessResult r = runHeadless(o, gameHooks());
  EXPECT_EQ(r.exitCode, 0) << r.report.dump(1);
  return r.report;
}

// The path must be one of the watches given to the run, because a const json is indexed here
// without a check for a missing key. Axis 0 is pitch and axis 1 is yaw, in degrees.
double euler(const nlohmann::json& report, const std::string& path, int axis) {
  return report["watch"][path]["euler"][axis].get<double>();
}
double yaw(const nlohmann::json& report, const std::string& path) { return euler(report, path, 1); }

TEST(ControlsReplay, SlewLeftReboundOnTheSettingsPageSlewsWithTheNewKeyInTheLevel) {
  const std::string turntable = "/CraneTruck/Turntable";
  // Q is held from frame 135 to 235, Z from 236 to 486.
  const nlohmann::json beforeZ = play("controls_rebind.json", 236, {turntable});
  ASSERT_EQ(beforeZ["scene"], "vinc");
  EXPECT_EQ(beforeZ["prefs"]["KeyrotationCraneLeft"], static_cast<int>(KeyCode::Z)) << "stored from the page";
  EXPECT_NEAR(yaw(beforeZ, turntable), 180.0, 0.01) << "the old key does nothing";
  // The run ends 12 frames after Z is released at 486. The hold of 250 frames is five seconds, so
  // 5 * 12 = 60 degrees come off the starting 180 and leave 120.
  const nlohmann::json after = play("controls_rebind.json", 498, {turntable});
  EXPECT_NEAR(yaw(after, turntable), 180.0 - 60.0, 1.0) << "five seconds of the new key at 12 degrees a second, to the left";
}

// The first D-pad press picks the top-left control (Play), two to the right reach Settings.
TEST(ControlsReplay, TheDpadChoosesAMenuButtonAndAPressesIt) {
  // The options are filled in by hand because play() looks under the content directory's replays,
  // while this recording lies with the test fixtures.
  RunOptions o;
  o.headless = true;
  o.contentDir = contentDir();
  const char* fixtures = std::getenv("OUTRIGGER_FIXTURES");
  o.replay = std::string(fixtures ? fixtures : "tests/fixtures") + "/pad_menu_settings.json";
  o.watches = {"/Canvas/Main", "/Canvas/SettingsPage"};
  HeadlessResult r = runHeadless(o, gameHooks());
  ASSERT_EQ(r.exitCode, 0) << r.report.dump(1);
  EXPECT_EQ(r.report["watch"]["/Canvas/SettingsPage"]["active"], true);
  EXPECT_EQ(r.report["watch"]["/Canvas/Main"]["active"], false);
}

TEST(ControlsReplay, AControllerAloneDrivesTheTruckAndWorksTheCrane) {
  const std::vector<std::string> watches = {"/CraneTruck", "/CraneTruck/Turntable", "/CraneTruck/Turntable/Boom"};
  // Trigger from frame 45 to 195, A held to 345; work mode, hook and the right stick from 351.
  const nlohmann::json driven = play("gamepad_drive_and_slew.json", 360, watches);
  // The same recording is played again from its first frame, this time through the crane work, so
  // its values can be compared with those at frame 360.
  const nlohmann::json worked = play("gamepad_drive_and_slew.json", 658, watches);
  ASSERT_EQ(worked["scene"], "yard");
  const double z = driven["watch"]["/CraneTruck"]["position"][2].get<double>();
  EXPECT_GT(z, 10.0) << "the right trigger drove it forward";
  EXPECT_NEAR(worked["watch"]["/CraneTruck"]["position"][2].get<double>(), z, 0.05) << "held by the handbrake, then crane work";
  EXPECT_NEAR(yaw(driven, "/CraneTruck/Turntable"), 180.0, 0.01);
  // At 12 degrees a second, 2.5 seconds turn the crane by 30 degrees, from 180 to 150.
  EXPECT_NEAR(yaw(worked, "/CraneTruck/Turntable"), 180.0 - 30.0, 1.0) << "2.5 s of right stick left";
  // Comparing the two runs leaves the boom's resting angle out of the test.
  EXPECT_GT(euler(worked, "/CraneTruck/Turntable/Boom", 0) - euler(driven, "/CraneTruck/Turntable/Boom", 0), 10.0)
      << "right stick up raised the boom";
}

}  // namespace
}  // namespace og::test
