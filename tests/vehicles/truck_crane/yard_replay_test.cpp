/*
 * Plays recorded input against the yard scene without a display and checks the report of each run:
 * watched positions, angles and active states, and the log. Each call to play starts the scene
 * afresh and runs it for a given number of frames, so a test looks at several moments of one
 * recording by playing it several times with different lengths. Comparing such runs makes sense
 * only if a replay repeats exactly, which one of the tests checks on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/register_all.h"
#include "platform/app/headless.h"

namespace og::test {
namespace {

namespace fs = std::filesystem;

// The fallback is a relative path, so without the variable the tests must run from the directory
// that holds content.
std::string contentDir() {
  const char* c = std::getenv("OUTRIGGER_CONTENT");
  return c ? c : "content";
}

// A failed run is recorded here but does not stop the calling test, which still gets the report
// and goes on to read it.
nlohmann::json play(const std::string& replay, long frames, std::vector<std::string> watches) {
  RunOptions o;
  o.scene = "yard";
  o.sceneGiven = true;
  o.frames = frames;
  o.contentDir = contentDir();
  o.replay = contentDir() + "/replays/" + replay;
  o.watches = std::move(watches);
  HeadlessResult r = runHeadless(o, gameHooks());
  EXPECT_EQ(r.exitCode, 0);
  return r.report;
}

// The path must be among the watches given to play: the report is const here, so operator[] cannot
// add a missing key and requires that it exists.
std::array<double, 3> pos(const nlohmann::json& report, const std::string& path) {
  const auto& p = report["watch"][path]["position"];
  return {p[0].get<double>(), p[1].get<double>(), p[2].get<double>()};
}

TEST(YardReplay, CraneLiftsALoadAndSetsItDownThreeMetresAway) {
  // Ten frames are enough to read where the load stands before the recording has moved it.
  const nlohmann::json before = play("crane_lift_and_place.json", 10, {"/Load1"});
  const nlohmann::json after = play("crane_lift_and_place.json", 1968, {"/Load1", "/CraneTruck", "/CraneTruck/Hook"});
  ASSERT_FALSE(after.is_null());
  const auto a = pos(before, "/Load1");
  const auto b = pos(after, "/Load1");
  // Only x and z count towards the distance; the height is checked on its own below.
  const double moved = std::hypot(b[0] - a[0], b[2] - a[2]);
  EXPECT_NEAR(moved, 3.0, 0.5) << "set down about three metres from where it stood";
  EXPECT_NEAR(b[1], a[1], 0.05) << "resting on the ground again";
  const auto truck = pos(after, "/CraneTruck");
  EXPECT_GT(truck[2], 10.0) << "the crane drove up to the load";
  const auto hook = pos(after, "/CraneTruck/Hook");
  // Adds the sideways distance and the height difference, so the hook may have left the load in
  // either direction.
  EXPECT_GT(std::hypot(hook[0] - b[0], hook[2] - b[2]) + std::abs(hook[1] - b[1]), 0.5);
}

TEST(YardReplay, HookHeldStillInTheLoadsReachKeepsItUntilTiedOn) {
  // The hook comes to rest inside the load's trigger by frame 1250 and waits six seconds
  // there before the attach key at 1541.
  std::array<double, 3> load{};
  double rest = 0.0;
  // Fifteen separate runs, 20 frames apart, so a button that flickers off or a hook that creeps
  // during the wait is caught near the frame where it happens.
  for (long frame = 1260; frame <= 1540; frame += 20) {
    const nlohmann::json r = play("crane_hook_wait.json", frame, {"/Canvas/Attach1", "/CraneTruck/Hook", "/Load1"});
    EXPECT_TRUE(r["watch"]["/Canvas/Attach1"]["active"].get<bool>()) << "attach button gone at frame " << frame;
    const auto hook = pos(r, "/CraneTruck/Hook");
    // Overwritten on each pass, so after the loop it holds the load's position at frame 1540, just
    // before the attach key, as the base for the lift.
    load = pos(r, "/Load1");
    // The first sample is the reference for all later ones, so slow creep adds up and is seen
    // instead of being lost between neighbouring samples.
    if (frame == 1260) rest = hook[1];
    EXPECT_NEAR(hook[1], rest, 0.05) << "hook moved at frame " << frame;
  }
  const nlohmann::json lifted = play("crane_hook_wait.json", 1691, {"/Load1"});
  EXPECT_GT(pos(lifted, "/Load1")[1], load[1] + 2.0) << "tied on and wound up";
}

// The on-screen slew buttons, held with the engine off: "Slew <" turns the boom to the
// operator's left, counter-clockwise seen from above (the yaw falls), "Slew >" the other way.
TEST(YardReplay, SlewButtonsTurnTheWayTheirArrowsPoint) {
  struct Case {
    const char* button;
    double sign;
  };
  for (const Case& c : {Case{"/Canvas/SlewLeft", -1.0}, Case{"/Canvas/SlewRight", 1.0}}) {
    SCOPED_TRACE(c.button);
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("outrigger-slew-" + std::to_string(::getpid()) + ".json");
    {
      // The inner block closes the stream, so the events are written out in full before the run
      // reads them.
      std::ofstream out(file);
      // From frame 20 to frame 120 at 0.02 s a frame the button is held for two seconds.
      out << R"({"scene": "yard", "dt": 0.02, "events": [)"
          << R"({"frame": 20, "control": ")" << c.button << R"(", "action": "press"},)"
          << R"({"frame": 120, "control": ")" << c.button << R"(", "action": "release"}]})";
    }
    RunOptions o;
    o.scene = "yard";
    o.sceneGiven = true;
    o.frames = 150;  // the slew eases to a stop after the release
    o.contentDir = contentDir();
    o.replay = file;
    o.watches = {"/CraneTruck", "/CraneTruck/Turntable"};
    HeadlessResult r = runHeadless(o, gameHooks());
    // Removed before the ASSERT, which would leave the test early and leave the file behind.
    fs::remove(file);
    ASSERT_EQ(r.exitCode, 0);
    const double truck = r.report["watch"]["/CraneTruck"]["euler"][1].get<double>();
    const double table = r.report["watch"]["/CraneTruck/Turntable"]["euler"][1].get<double>();
    // Brings the turn into -180 to 180. The 540 is the 180 that is taken off again plus a full
    // turn, which keeps fmod's argument from going negative. For a yaw difference of 156: -24 +
    // 540 = 516, the remainder is 156, and less 180 that is -24.
    double turned = std::fmod(table - truck - 180.0 + 540.0, 360.0) - 180.0;  // from the prefab's 180
    EXPECT_NEAR(turned, c.sign * 12.0 * 2.0, 1.0) << "two seconds at 12 degrees a second";
  }
}

TEST(YardReplay, TowTruckDrivesAndRaisesItsBody) {
  const nlohmann::json driven = play("tow_drive_and_lift.json", 610, {"/TowTruck"});
  const nlohmann::json lifted = play("tow_drive_and_lift.json", 900, {"/TowTruck"});
  const auto start = std::array<double, 3>{-2.5, 0.9, -14.0};
  const auto p = pos(driven, "/TowTruck");
  EXPECT_GT(std::hypot(p[0] - start[0], p[2] - start[2]), 30.0);
  EXPECT_GT(driven["watch"]["/TowTruck"]["euler"][1].get<double>(), 20.0) << "it turned";
  const auto q = pos(lifted, "/TowTruck");
  // Measured against the height at frame 610 instead of the start, so that height changes during
  // the drive do not count as lift.
  EXPECT_NEAR(q[1] - p[1], 0.3, 0.06) << "body raised to the lift's bound";
}

TEST(YardReplay, SameReplayGivesTheSameReport) {
  const nlohmann::json a = play("crane_lift_and_place.json", 1400, {"/Load1", "/CraneTruck/Hook"});
  const nlohmann::json b = play("crane_lift_and_place.json", 1400, {"/Load1", "/CraneTruck/Hook"});
  // Compares the printed text, so the numbers must match exactly and not just within a tolerance.
  EXPECT_EQ(a["watch"].dump(), b["watch"].dump());
}

// content/replays/yard_outriggers_lift.json: the 2.3 t load 13 m off the left of the crane.
TEST(YardReplay, TheChartRefusesTheHeavyLoadOnTyresAndLiftsItOnOutriggersWithTheWarning) {
  auto logs = [](const nlohmann::json& report, const std::string& what) {
    for (const auto& l : report["log"])
      if (l.get<std::string>().find(what) != std::string::npos) return true;
    return false;
  };
  // The recording tries the lift on tyres first and on outriggers later, so the shorter run shows
  // the refusal and the longer ones show the lift and the set-down.
  const nlohmann::json onTyres = play("yard_outriggers_lift.json", 1700, {"/Load4"});
  EXPECT_NEAR(pos(onTyres, "/Load4")[1], 0.7, 0.05) << "the winch stopped: the load stayed on the ground";
  EXPECT_TRUE(logs(onTyres, "Load moment limit: winch up stopped")) << onTyres["log"].dump(1);
  const nlohmann::json lifted = play("yard_outriggers_lift.json", 2530, {"/Load4"});
  EXPECT_GT(pos(lifted, "/Load4")[1], 2.0) << "on its outriggers the crane lifts it";
  // The search text ends in the first digit, so any percentage from 90 to 99 matches.
  EXPECT_TRUE(logs(lifted, "load moment warning at 9")) << lifted["log"].dump(1);
  const nlohmann::json after = play("yard_outriggers_lift.json", 2838, {"/Load4", "/CraneTruck"});
  EXPECT_NEAR(pos(after, "/Load4")[1], 0.7, 0.05) << "set down again";
  EXPECT_GT(pos(after, "/CraneTruck")[1], 1.0) << "the carrier still stands on its jacks";
}

// content/replays/yard_limit_lift.json: the heaviest load the chart allows anywhere (6.3 t and the
// hook block against 6.65 t at 7-8 m), lifted on outriggers at its limit.
TEST(YardReplay, TheHeaviestLiftableLoadGoesUpAtTheChartsLimitWithTheWarningAndComesDown) {
  // Returns the percentage of the first warning in the log, or 0 when there is none. atoi starts
  // right after the matched words and stops at the first character that is not a digit.
  auto warnedAt = [](const nlohmann::json& report) {
    const std::string warning = "load moment warning at ";
    for (const auto& l : report["log"]) {
      const std::string line = l.get<std::string>();
      if (const size_t at = line.find(warning); at != std::string::npos) return std::atoi(line.c_str() + at + warning.size());
    }
    return 0;
  };
  // Matches the capital "Load" of a refusal; the warning is written with a small letter and a
  // different ending, so it is not counted.
  auto refused = [](const nlohmann::json& report) {
    for (const auto& l : report["log"])
      if (l.get<std::string>().find("Load moment limit") != std::string::npos) return true;
    return false;
  };
  const nlohmann::json tied = play("yard_limit_lift.json", 1630, {"/Load5", "/CraneTruck"});
  EXPECT_NEAR(pos(tied, "/Load5")[1], 0.8, 0.05) << "still on the ground";
  EXPECT_GT(pos(tied, "/CraneTruck")[1], 1.0) << "the carrier stands on its jacks";
  EXPECT_EQ(warnedAt(tied), 0) << "no warning before the load is on the rope";
  const nlohmann::json lifted = play("yard_limit_lift.json", 1950, {"/Load5"});
  EXPECT_GT(pos(lifted, "/Load5")[1], 3.0) << "lifted clear";
  // With the hook block at 50 kg the sum is 6.35 t against 6.65 t, about 95.5 percent: high enough
  // to warn and still below the 100 where motions stop.
  EXPECT_GE(warnedAt(lifted), 95) << lifted["log"].dump(1);
  EXPECT_LE(warnedAt(lifted), 99);
  EXPECT_FALSE(refused(lifted)) << "under the limit every motion works";
  const nlohmann::json down = play("yard_limit_lift.json", 2342, {"/Load5", "/CraneTruck/Hook", "/CraneTruck"});
  EXPECT_NEAR(pos(down, "/Load5")[1], 0.8, 0.05) << "set down again";
  EXPECT_GT(pos(down, "/CraneTruck/Hook")[1], 3.5) << "untied: the hook wound up without it";
  // Its pads hold the carrier where it was set up, so the load comes down where it was picked up.
  const auto truckBefore = pos(tied, "/CraneTruck"), truckAfter = pos(down, "/CraneTruck");
  // The carrier may shift by 3 cm at most, while the load gets 20 cm, since it hangs on a rope and
  // can still sway as it lands.
  EXPECT_LT(std::hypot(truckAfter[0] - truckBefore[0], truckAfter[2] - truckBefore[2]), 0.03);
  const auto picked = pos(tied, "/Load5"), landed = pos(down, "/Load5");
  EXPECT_LT(std::hypot(landed[0] - picked[0], landed[2] - picked[2]), 0.2);
}

}  // namespace
}  // namespace og::test
