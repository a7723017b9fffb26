// The outrigger runner: its command line, headless runs with reports, determinism, and the
// content check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/register_all.h"
#include "platform/app/headless.h"
#include "platform/app/run_options.h"
#include "tests/support/temp_dir.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// The fallback is built from the source folder, so it does not depend on where the tests are
// started.
fs::path fixtures() {
  const char* env = std::getenv("OUTRIGGER_FIXTURES");
  return env ? fs::path(env) : fs::path(OUTRIGGER_SOURCE_DIR) / "tests" / "fixtures";
}

struct ArgCase {
  std::vector<std::string> args;
  const char* error;  // fragment of the error, or "" when the line is fine
};

class CommandLine : public ::testing::TestWithParam<ArgCase> {};

TEST_P(CommandLine, ParsesOrSaysWhy) {
  Result<RunOptions> p = parseCommandLine(GetParam().args);
  std::string expected = GetParam().error;
  if (expected.empty()) {
    EXPECT_TRUE(p) << p.error();
  } else {
    ASSERT_FALSE(p);
    EXPECT_NE(p.error().find(expected), std::string::npos) << p.error();
  }
}

// Each --at-frame belongs to the --screenshot before it. With a.png at 3 and b.png at 9 both pairs
// are complete; with a.png at 3 and then a second --at-frame 9, the 9 has no screenshot left and
// is refused. "nan" needs its own case because number parsers commonly accept it, although it is
// useless as a time step.
INSTANTIATE_TEST_SUITE_P(
    Runner, CommandLine,
    ::testing::Values(ArgCase{{}, ""}, ArgCase{{"--scene", "vinc", "--level", "2"}, ""},
                      ArgCase{{"--headless", "--frames", "10", "--dt", "0.02", "--watch", "/A", "--watch", "/B"}, ""},
                      ArgCase{{"--screenshot", "a.png", "--at-frame", "5"}, ""},
                      ArgCase{{"prefs", "set", "Coins", "5", "--data-dir", "/tmp/x"}, ""},
                      ArgCase{{"--frames"}, "--frames needs"}, ArgCase{{"--frames", "ten"}, "--frames needs"},
                      ArgCase{{"--dt", "0"}, "--dt needs"}, ArgCase{{"--dt", "nan"}, "--dt needs"},
                      ArgCase{{"--level", "-1"}, "--level needs"}, ArgCase{{"--bogus"}, "unknown argument"},
                      ArgCase{{"--headless", "--screenshot", "a.png"}, "needs a renderer"},
                      ArgCase{{"--at-frame", "3"}, "goes with --screenshot"},
                      ArgCase{{"--screenshot", "a.png", "--at-frame", "3", "--screenshot", "b.png", "--at-frame", "9"}, ""},
                      ArgCase{{"--screenshot", "a.png", "--at-frame", "3", "--at-frame", "9"}, "goes with --screenshot"},
                      ArgCase{{"--replay", "a.json", "--record", "b.json"}, "cannot be used together"},
                      ArgCase{{"--version"}, ""}));

// No scene is named here; it comes from the replay, and the report must then say "drop".
// "/Missing" is watched on purpose, to show that an unknown path is reported and does not fail the
// run.
RunOptions dropRun() {
  RunOptions o;
  o.contentDir = fixtures() / "content";
  o.replay = fixtures() / "content" / "replays" / "drop.json";
  o.watches = {"/Crate", "/Sleeper", "/Missing"};
  return o;
}

TEST(HeadlessRun, ReplayRunsToItsEndAndReportsWatches) {
  HeadlessResult r = runHeadless(dropRun(), gameHooks());
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.report.is_object());
  EXPECT_EQ(r.report["frames"], 150);
  EXPECT_EQ(r.report["scene"], "drop");
  // 150 frames in 3.0 s means a step of 0.02 s.
  EXPECT_NEAR(r.report["gameTime"].get<double>(), 3.0, 1e-3);
  const auto& crate = r.report["watch"]["/Crate"];
  EXPECT_TRUE(crate["found"].get<bool>());
  EXPECT_TRUE(crate["active"].get<bool>());
  // The crate fell from 4 m and rests on the ground (half its 1 m size above y = 0).
  EXPECT_NEAR(crate["position"][1].get<double>(), 0.5, 0.05);
  // Four numbers for the quaternion, three for the Euler angles.
  EXPECT_EQ(crate["rotation"].size(), 4u);
  EXPECT_EQ(crate["euler"].size(), 3u);
  EXPECT_FALSE(r.report["watch"]["/Sleeper"]["active"].get<bool>());
  EXPECT_FALSE(r.report["watch"]["/Missing"]["found"].get<bool>());
}

// Binary mode keeps line endings as they are, which a byte comparison needs. A file that cannot be
// opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(HeadlessRun, SameReplayGivesByteIdenticalReports) {
  test::TempDir dir("determinism");
  std::string reports[2];
  for (int i = 0; i < 2; ++i) {
    RunOptions o = dropRun();
    // Separate data folders give both runs the same empty start; in a shared one the second could
    // read what the first had stored.
    o.dataDir = dir / ("data" + std::to_string(i));
    o.report = dir / ("report" + std::to_string(i) + ".json");
    ASSERT_EQ(runHeadless(o, gameHooks()).exitCode, 0);
    reports[i] = readFile(o.report);
  }
  // Two empty strings would also be equal, so a missing report has to be ruled out first.
  EXPECT_FALSE(reports[0].empty());
  EXPECT_EQ(reports[0], reports[1]);
}

TEST(HeadlessRun, AReportThatCannotBeWrittenFailsTheRun) {
  test::TempDir dir("report");
  fs::create_directory(dir / "folder");
  // The two targets fail at different points: a folder cannot be replaced by a file, while Linux's
  // /dev/full can be opened but reports a full disk when written to.
  for (const fs::path& target : {dir / "folder", fs::path("/dev/full")}) {
    SCOPED_TRACE(target.string());
    RunOptions o = dropRun();
    o.dataDir = dir / "data";
    o.report = target;
    EXPECT_EQ(runHeadless(o, gameHooks()).exitCode, 1);
  }
  // A failed write must clean up after itself: nothing inside the folder, and no temporary file
  // beside it.
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_FALSE(fs::exists(dir / "folder.tmp"));
}

TEST(HeadlessRun, BrokenSceneOrReplayExitsTwo) {
  RunOptions o;
  o.contentDir = fixtures() / "broken_content";
  o.scene = "bad";
  o.frames = 5;
  EXPECT_EQ(runHeadless(o, gameHooks()).exitCode, 2);
  o.scene = "does-not-exist";
  EXPECT_EQ(runHeadless(o, gameHooks()).exitCode, 2);
  // The content is good this time and only the replay is wrong, so exit code 2 has to come from
  // reading the replay.
  RunOptions r = dropRun();
  r.replay = fixtures() / "broken_content" / "scenes" / "bad.json";  // not a replay
  EXPECT_EQ(runHeadless(r, gameHooks()).exitCode, 2);
}

TEST(ContentCheck, ExitsTwoOnBrokenContentAndZeroOnGood) {
  RunOptions o;
  o.mode = RunOptions::Mode::Check;
  o.contentDir = fixtures() / "broken_content";
  EXPECT_EQ(runApp(o, gameHooks()), 2);
  o.contentDir = fixtures() / "content";
  EXPECT_EQ(runApp(o, gameHooks()), 0);
}

TEST(PrefsCommand, SetThenGetThroughTheDataDir) {
  test::TempDir dir("prefs");
  // Each call parses and runs a separate command, and the appended --data-dir is what lets "get"
  // see what "set" stored. A line that does not parse fails the test as well as returning 2.
  auto run = [&](std::vector<std::string> args) {
    args.push_back("--data-dir");
    args.push_back(dir.path().string());
    Result<RunOptions> p = parseCommandLine(args);
    EXPECT_TRUE(p) << p.error();
    return p ? runApp(*p, gameHooks()) : 2;
  };
  EXPECT_EQ(run({"prefs", "set", "Coins", "250"}), 0);
  // Capture starts after "set", so the 250 found below was printed by "get".
  testing::internal::CaptureStdout();
  EXPECT_EQ(run({"prefs", "get", "Coins"}), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("250"), std::string::npos);
  // The missing value has to get through the parser, as the helper expects each line to parse; the
  // 2 must then come from running the command.
  EXPECT_EQ(run({"prefs", "set", "Coins"}), 2);
}

}  // namespace
}  // namespace og
