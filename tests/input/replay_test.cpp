// Replay files: timing of events, the errors of broken files, and record -> replay round trips.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "input_snapshot.h"
#include "platform/input/input.h"
#include "platform/input/replay.h"
#include "platform/input/replay_recorder.h"
#include "platform/input/sdl_input_source.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

// A parse error is reported as a failure but the test goes on with an empty Replay, so callers can
// use the result without checking it.
Replay parseOk(const std::string& text) {
  Result<Replay> p = parseReplay(text, "test.json");
  EXPECT_TRUE(p) << p.error();
  return p ? *p : Replay{};
}

TEST(ReplayPlayback, EventsTakeEffectAtTheStartOfTheirFrame) {
  // The events are listed out of frame order on purpose: playback goes by the frame number, and
  // events of one frame keep their order in the file, so press comes before release. No "frames"
  // field is given, so the length is the last event's frame plus one, 3 + 1 = 4.
  Replay r = parseOk(R"({"scene": "vinc", "dt": 0.05, "events": [
      {"frame": 3, "key": "UpArrow", "down": false},
      {"frame": 2, "control": "/Canvas/BoomUp", "action": "press"},
      {"frame": 2, "key": "UpArrow", "down": true},
      {"frame": 2, "control": "/Canvas/BoomUp", "action": "release"},
      {"frame": 0, "mouse": [100, 50]},
      {"frame": 1, "mouse": [110, 40]},
      {"frame": 1, "touch": 0, "phase": "began", "position": [5, 6]},
      {"frame": 1, "scroll": -1}]})");
  EXPECT_EQ(r.scene, "vinc");
  EXPECT_EQ(r.dt, 0.05f);
  EXPECT_EQ(r.length, 4);
  // The source hands out one frame per `beginFrame`, so the calls below have to follow the replay
  // frame by frame without skipping.
  ReplayInputSource src(r);
  Input in(&src);

  in.beginFrame(r.frameTime(0));  // frame 0
  EXPECT_EQ(in.mousePosition(), Vec2(100, 50));
  EXPECT_EQ(in.getAxis("Mouse X"), 0.f) << "the first pointer position is not a movement";
  EXPECT_FALSE(in.getKey(KeyCode::UpArrow));

  in.beginFrame(r.frameTime(1));  // frame 1
  // The replay stores positions, and the movement is the difference between them: 110 - 100 = 10
  // and 40 - 50 = -10, scaled by 0.1 to 1 and -1.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -1.f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), -0.1f);
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_FALSE(in.getKey(KeyCode::UpArrow));
  EXPECT_TRUE(in.controlEvents().empty());

  in.beginFrame(r.frameTime(2));  // frame 2
  EXPECT_TRUE(in.getKeyDown(KeyCode::UpArrow));
  ASSERT_EQ(in.controlEvents().size(), 2u);
  EXPECT_EQ(in.controlEvents()[0], (ControlEvent{ControlEvent::Press, "/Canvas/BoomUp"}));
  EXPECT_EQ(in.controlEvents()[1].kind, ControlEvent::Release);
  // The key release of frame 3 is still to come. The source counts as finished once its last frame
  // has been handed out, not one call later.
  EXPECT_FALSE(src.finished());

  in.beginFrame(r.frameTime(3));  // frame 3
  EXPECT_TRUE(in.getKeyUp(KeyCode::UpArrow));
  EXPECT_TRUE(in.controlEvents().empty());
  EXPECT_TRUE(src.finished());

  // One frame past the end. The finger that went down in frame 1 was never lifted, so it stays as
  // a resting touch.
  in.beginFrame(r.frameTime(4));
  EXPECT_EQ(in.touchCount(), 1) << "the replay's last state holds after it ends";
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
}

TEST(ReplayPlayback, FrameTimesAndLength) {
  Replay r = parseOk(R"({"frameTimes": [0.01, 0.03], "frames": 10, "events": []})");
  EXPECT_EQ(r.dt, 0.02f);
  EXPECT_EQ(r.frameTime(0), 0.01f);
  EXPECT_EQ(r.frameTime(1), 0.03f);
  // Only two times are listed, so frame 2 falls back to `dt`.
  EXPECT_EQ(r.frameTime(2), 0.02f);
  // The length comes from "frames" here, although there are no events and only two frame times.
  EXPECT_EQ(r.length, 10);
}

TEST(ReplayParse, BrokenFilesSayWhereAndWhat) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each row pairs a broken file with a fragment of the message it must give. Event numbers count
  // from 0 in file order, not frame order: in the row with frames 4 and 2, the second entry is
  // named as event 1. Limits are checked beyond JSON's own syntax, too: 1e39 fits a double but not
  // the float a position is stored in, and is refused.
  const Case cases[] = {
      {R"({"events": [)", "test.json: line 1, column"},
      {R"([1, 2])", "test.json: expected an object with \"events\""},
      {R"({"dt": 0.02})", "test.json: expected \"events\" to be a list"},
      {R"({"events": [], "speed": 2})", "test.json: unexpected field \"speed\""},
      {R"({"dt": 0, "events": []})", "expected \"dt\" to be a frame time"},
      {R"({"dt": "fast", "events": []})", "expected \"dt\" to be a frame time"},
      {R"({"scene": 4, "events": []})", "expected \"scene\" to be a scene name"},
      {R"({"frameTimes": [0.02, -1], "events": []})", "frame time 1: expected seconds"},
      {R"({"events": [{"frame": 0, "key": "A", "down": true}, 7]})", "test.json: event 1: expected an object"},
      {R"({"events": [{"key": "A", "down": true}]})", "event 0: expected \"frame\""},
      {R"({"events": [{"frame": -1, "key": "A", "down": true}]})", "event 0: expected \"frame\" to be a whole number"},
      {R"({"events": [{"frame": 1.5, "key": "A", "down": true}]})", "event 0: expected \"frame\" to be a whole number"},
      {R"({"events": [{"frame": 0}]})", "event 0: expected one of \"key\", \"axis\""},
      {R"({"events": [{"frame": 0, "key": "Upp", "down": true}]})", "event 0: expected \"key\" to be a key name such as \"UpArrow\", got \"Upp\""},
      {R"({"events": [{"frame": 0, "key": "None", "down": true}]})", "expected \"key\" to be a key name"},
      {R"({"events": [{"frame": 0, "key": "A"}]})", "event 0: expected \"down\" (true or false)"},
      {R"({"events": [{"frame": 0, "key": "A", "down": 1}]})", "event 0: expected \"down\" to be true or false"},
      {R"({"events": [{"frame": 0, "key": "A", "down": true, "value": 1}]})", "event 0: unexpected field \"value\""},
      {R"({"events": [{"frame": 0, "axis": "Sideways", "value": 1}]})", "expected \"axis\" to be \"Horizontal\" or \"Vertical\""},
      {R"({"events": [{"frame": 0, "axis": "Horizontal", "value": 1.5}]})", "expected \"value\" to be a number from -1 to 1"},
      {R"({"events": [{"frame": 0, "axis": "Horizontal"}]})", "expected \"value\""},
      {R"({"events": [{"frame": 0, "pad": "z", "down": true}]})", "expected \"pad\" to be a controller button or axis such as \"a\" or \"leftx\", got \"z\""},
      {R"({"events": [{"frame": 0, "pad": "a", "value": 1}]})", "unexpected field \"value\""},
      {R"({"events": [{"frame": 0, "pad": "leftx", "down": true}]})", "unexpected field \"down\""},
      {R"({"events": [{"frame": 0, "pad": "lefttrigger", "value": -0.5}]})", "expected \"value\" to be a number from 0 to 1"},
      {R"({"events": [{"frame": 0, "pad": "rightx", "value": 1.5}]})", "expected \"value\" to be a number from -1 to 1"},
      {R"({"events": [{"frame": 0, "control": "", "action": "press"}]})", "expected \"control\" to be an object path"},
      {R"({"events": [{"frame": 0, "control": "/C/B", "action": "tap"}]})", "expected \"action\" to be \"press\", \"release\" or \"click\", got \"tap\""},
      {R"({"events": [{"frame": 0, "touch": -2, "phase": "began", "position": [1, 2]}]})", "expected \"touch\" to be a finger id"},
      {R"({"events": [{"frame": 0, "touch": 0, "phase": "lifted", "position": [1, 2]}]})", "expected \"phase\" to be"},
      {R"({"events": [{"frame": 0, "touch": 0, "phase": "began"}]})", "expected \"position\""},
      {R"({"events": [{"frame": 0, "touch": 0, "phase": "began", "position": [1]}]})", "expected \"position\" to be [x, y]"},
      {R"({"events": [{"frame": 0, "mouse": [1, "2"]}]})", "expected \"mouse\" to be [x, y]"},
      {R"({"events": [{"frame": 0, "mouse": [1, 2], "button": 9, "down": true}]})", "expected \"button\" to be 0 (left)"},
      {R"({"events": [{"frame": 0, "mouse": [1, 2], "button": 0}]})", "expected \"down\""},
      {R"({"events": [{"frame": 0, "mouse": [1, 2], "down": true}]})", "expected \"button\" with \"down\""},
      {R"({"events": [{"frame": 0, "scroll": "up"}]})", "expected \"scroll\" to be a number"},
      {R"({"events": [{"frame": 4, "key": "A", "down": true}, {"frame": 2, "key": "B"}]})", "event 1: expected \"down\""},
      // Hostile files: each is refused with the file and a place, never aborts or runs for ever.
      {R"({"events": [{"frame": 1e309, "key": "A", "down": true}]})", "line 1, column 27: a number beyond the range of a double"},
      {R"({"dt": -1e999, "events": []})", "beyond the range of a double"},
      {R"({"events": [{"frame": 1099511627776, "key": "A", "down": true}]})", "event 0: expected \"frame\" to be a whole number from 0 to"},
      {R"({"frames": 9223372036854775807, "events": []})", "expected \"frames\" to be a whole number from 0 to"},
      {R"({"events": [{"frame": 0, "mouse": [1e39, 2]}]})", "expected \"mouse\" to be [x, y]"},
      {R"({"events": [], "events": []})", "test.json: /: key \"events\" appears twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<Replay> p = parseReplay(c.text, "test.json");
    EXPECT_FALSE(p);
    EXPECT_NE(p.error().find(c.error), std::string::npos) << p.error();
    // Finding the prefix at position 0 means that every message starts with the file's name,
    // wherever the fault lies.
    EXPECT_EQ(p.error().rfind("test.json: ", 0), 0u) << p.error();
  }
  Result<Replay> missing = loadReplay("/nonexistent/replay.json");
  // A file that cannot be opened gives an error naming its path.
  EXPECT_NE(missing.error().find("/nonexistent/replay.json"), std::string::npos);
}

TEST(ReplayParse, DeepValuesAndEndlessFilesAreRefused) {
  // A value 100,000 lists deep is refused as it is read, and the message stays short.
  std::string deep = R"({"events": [{"frame": 0, "key": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "down": true}]})";
  Result<Replay> p = parseReplay(deep, "deep.json");
  ASSERT_FALSE(p);
  // The failure output is cut to 200 characters, because a message that wrongly quoted the input
  // would run to 200,000 brackets.
  EXPECT_NE(p.error().find("nested more than"), std::string::npos) << p.error().substr(0, 200);
  EXPECT_LT(p.error().size(), 400u);
  // A key value that is long is cut short in the message.
  p = parseReplay(R"({"events": [{"frame": 0, "key": ")" + std::string(200000, 'x') + R"(", "down": true}]})", "long.json");
  ASSERT_FALSE(p);
  EXPECT_LT(p.error().size(), 400u);
  // A device never ends; it is refused before reading.
  Result<Replay> zero = loadReplay("/dev/zero");
  ASSERT_FALSE(zero);
  EXPECT_NE(zero.error().find("regular file"), std::string::npos) << zero.error();
}

// The helpers below zero the whole event and fill in a few fields. Here that is the scancode
// alone, so the live source has to tell keys by scancode and not by the layout's symbol.
SDL_Event keyEvent(SDL_Scancode sc, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  return e;
}
// Position and relative movement are given separately, so a test can send movement that does not
// match the position.
SDL_Event motion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}
SDL_Event button(Uint8 b, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = b;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, which is why the live source
// is told a window size before it gets these events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// Sticks run from -32768 to 32767 and triggers from 0 to 32767, as SDL reports them.
SDL_Event stick(Uint8 axis, Sint16 v) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = v;
  return e;
}
SDL_Event padButton(Uint8 b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = b;
  return e;
}
// Only the precise amount is set and the whole-step field stays 0, so a fraction such as 1.5 must
// be read from here.
SDL_Event wheel(float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  return e;
}

/// A session of live play: per frame, the SDL events that arrive before it.
std::vector<std::vector<SDL_Event>> livePlay() {
  // The last event comes in frame 20. The idle frames after it let the axes settle and check that
  // a recording keeps its full length without events.
  std::vector<std::vector<SDL_Event>> frames(40);
  frames[0] = {motion(640, 360, 0, 0)};
  frames[1] = {keyEvent(SDL_SCANCODE_UP, true), keyEvent(SDL_SCANCODE_D, true)};
  // Release and opposite press share a frame, so the recording has to keep both for the axis to
  // turn in the same way.
  frames[4] = {keyEvent(SDL_SCANCODE_D, false), keyEvent(SDL_SCANCODE_A, true)};
  // Two movements in one frame have to add up, to 15 across and -9 down, while the position is
  // that of the last one.
  frames[5] = {motion(650, 350, 10, -10), motion(655, 351, 5, 1), button(SDL_BUTTON_LEFT, true, 655, 351)};
  frames[6] = {button(SDL_BUTTON_LEFT, false, 655, 351), wheel(1.5f)};
  frames[7] = {keyEvent(SDL_SCANCODE_SPACE, true), keyEvent(SDL_SCANCODE_SPACE, false)};
  // The finger ids start at 77, so the recording cannot count on them being small or starting from
  // 0.
  frames[9] = {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f)};
  frames[10] = {finger(SDL_FINGERMOTION, 77, 0.55f, 0.45f)};
  frames[12] = {finger(SDL_FINGERUP, 77, 0.55f, 0.4f)};
  // -32768 is slightly beyond -1 when divided by 32767, so the full deflection must still come out
  // as exactly 1 on the vertical axis.
  frames[13] = {stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), stick(SDL_CONTROLLER_AXIS_LEFTY, -32768)};
  // 1000 is about 0.03 of the range, which is inside the dead zone, so the stick reads as centred
  // without returning to exactly 0.
  frames[15] = {stick(SDL_CONTROLLER_AXIS_LEFTX, 1000), keyEvent(SDL_SCANCODE_A, false)};
  // The position repeats the one from frame 5 while the relative movement is 3, so a recording
  // made from positions alone would lose this movement.
  frames[16] = {motion(655, 351, 3, 0), stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), padButton(SDL_CONTROLLER_BUTTON_Y, true)};
  frames[17] = {stick(SDL_CONTROLLER_AXIS_RIGHTX, -32768), padButton(SDL_CONTROLLER_BUTTON_Y, false)};
  frames[18] = {stick(SDL_CONTROLLER_AXIS_RIGHTX, 0), stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)};  // a locked cursor: movement without a new position
  frames[20] = {finger(SDL_FINGERUP, 78, 0.1f, 0.9f), keyEvent(SDL_SCANCODE_UP, false)};
  return frames;
}

TEST(ReplayRoundTrip, RecordedPlayPlaysBackToTheSameStates) {
  SdlInputSource live;
  live.setWindowSize(1280, 720);
  // The recorder sits between the live source and the Input: each frame the Input pulls from the
  // recorder, which passes on the live frame and keeps it.
  ReplayRecorder recorder(live, "vinc");
  Input liveInput(&recorder);
  std::vector<test::InputSnapshot> seen;
  auto frames = livePlay();
  for (size_t f = 0; f < frames.size(); ++f) {
    // The frame's events go in before `beginFrame`, which collects them; handed over afterwards
    // they would count for the next frame.
    for (const SDL_Event& e : frames[f]) live.handleEvent(e);
    // Times cycle from 0.015 to 0.021 s. Axis smoothing depends on them, so a playback that used
    // an average would drift from the live values.
    liveInput.beginFrame(0.015f + 0.001f * static_cast<float>(f % 7));  // uneven frame times, as live play has
    seen.push_back(test::snapshot(liveInput));
  }

  const test::TempDir dir("replay");
  const auto file = dir / "replay.json";
  Result<void> saved = recorder.save(file);
  ASSERT_TRUE(saved) << saved.error();
  Result<Replay> p = loadReplay(file);
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(p->scene, "vinc");
  EXPECT_EQ(p->length, static_cast<int64_t>(frames.size()));
  // An exact comparison, so frame times and positions must survive being written as text and read
  // back without rounding.
  EXPECT_EQ(*p, recorder.replay()) << "the file holds exactly what was recorded";

  // The second run starts with a new source and a new Input on the same loaded replay, showing
  // that playing it once leaves it unchanged.
  for (int run = 0; run < 2; ++run) {
    ReplayInputSource src(*p);
    Input played(&src);
    for (int64_t f = 0; f < p->length; ++f) {
      played.beginFrame(p->frameTime(f));
      auto s = test::snapshot(played);
      // Stops at the first frame that differs. Smoothing carries state forward, so one difference
      // could make many later frames fail as well.
      ASSERT_EQ(s, seen[static_cast<size_t>(f)]) << "frame " << f << "\nlive:   " << test::describe(seen[f])
                                                  << "\nreplay: " << test::describe(s);
    }
  }
  // The session did exercise what it claims to.
  EXPECT_NE(seen[6].axes[4], 0.f);
  EXPECT_EQ(seen[9].touches.size(), 2u);
  // The up arrow has been held since frame 1, but at 3 units a second it has only reached about
  // 0.7 by now, so a full 1 proves that the stick was read.
  EXPECT_EQ(seen[13].axes[1], 1.f);
  // Movement without a new position, from frame 16, did reach the axis.
  EXPECT_NE(seen[16].axes[2], 0.f);
}

TEST(ReplayRoundTrip, UniformFrameTimesAreWrittenOnce) {
  SdlInputSource live;
  // No scene name is given, and the loaded replay must come back with an empty one.
  ReplayRecorder recorder(live);
  Input in(&recorder);
  live.handleEvent(keyEvent(SDL_SCANCODE_W, true));
  // Three equal frames, with the only event in the first. The file can then hold one `dt` in place
  // of a list of times, but it still has to state its length, or it would end after frame 0.
  for (int i = 0; i < 3; ++i) in.beginFrame(0.02f);
  const test::TempDir dir("replay");
  const auto file = dir / "replay.json";
  Result<void> saved = recorder.save(file);
  ASSERT_TRUE(saved) << saved.error();
  Result<Replay> p = loadReplay(file);
  ASSERT_TRUE(p) << p.error();
  EXPECT_TRUE(p->frameTimes.empty());
  EXPECT_EQ(p->dt, 0.02f);
  EXPECT_EQ(p->length, 3);
  EXPECT_TRUE(p->scene.empty());
}

}  // namespace
}  // namespace og
