// Key transitions, axis smoothing, mouse axes and touches, fed frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace og {
namespace {

// A frame with key events and nothing else. The order of the list matters, since a press and a
// release of one key can share a frame.
FrameInput keys(std::vector<KeyEvent> k) {
  FrameInput f;
  f.keys = std::move(k);
  return f;
}

TEST(KeyCodes, NamesRoundTrip) {
  for (int i = 0; i < kKeyCodeCount; ++i) {
    auto k = static_cast<KeyCode>(i);
    EXPECT_EQ(parseKeyName(keyName(k)), k) << keyName(k);
  }
  EXPECT_EQ(parseKeyName("UpArrow"), KeyCode::UpArrow);
  EXPECT_EQ(parseKeyName("LeftShift"), KeyCode::LeftShift);
  EXPECT_EQ(parseKeyName("Alpha0"), KeyCode::Alpha0);
  EXPECT_EQ(parseKeyName("X"), KeyCode::X) << "a key named like the list macro's parameter";
  EXPECT_EQ(keyName(KeyCode::X), "X");
  EXPECT_EQ(parseKeyName("None"), KeyCode::None);
  // Names are matched with their exact case, and an unknown or empty name gives no value, which is
  // distinct from the valid name "None".
  EXPECT_EQ(parseKeyName("uparrow"), std::nullopt);
  EXPECT_EQ(parseKeyName(""), std::nullopt);
  EXPECT_EQ(keyName(KeyCode::Count), "None");
  static_assert(EnumNames<KeyCode>::kNamed);
}

TEST(InputKeys, HeldPressedReleasedPerFrame) {
  // The rows are consecutive frames of one Input, so each depends on the state the rows before it
  // left. `held` is the state at the end of the frame, while `down` and `up` record a change at
  // any point inside it. That is why a tap within one frame gives held false with both others
  // true. In the last row the release finds the key already up and is ignored, and only the press
  // counts.
  struct Step {
    std::vector<KeyEvent> events;
    bool held, down, up;
  };
  const Step steps[] = {
      {{}, false, false, false},
      {{{KeyCode::Space, true}}, true, true, false},
      {{}, true, false, false},                                   // held, no new press
      {{{KeyCode::Space, true}}, true, false, false},             // a repeat is not a press
      {{{KeyCode::Space, false}}, false, false, true},
      {{}, false, false, false},
      {{{KeyCode::Space, true}, {KeyCode::Space, false}}, false, true, true},  // tapped inside one frame
      {{{KeyCode::Space, false}}, false, false, false},           // releasing a released key
      {{{KeyCode::Space, false}, {KeyCode::Space, true}}, true, true, false},
  };
  Input in;
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(frame++);
    in.applyFrame(keys(s.events), 0.02f);
    EXPECT_EQ(in.getKey(KeyCode::Space), s.held);
    EXPECT_EQ(in.getKeyDown(KeyCode::Space), s.down);
    EXPECT_EQ(in.getKeyUp(KeyCode::Space), s.up);
    EXPECT_FALSE(in.getKey(KeyCode::Return));
  }
  // The no-key code and out-of-range codes never read as held.
  in.applyFrame(keys({{KeyCode::None, true}}), 0.02f);
  EXPECT_FALSE(in.getKey(KeyCode::None));
  EXPECT_FALSE(in.getKeyDown(KeyCode::None));
  EXPECT_FALSE(in.getKey(KeyCode::Count));
}

TEST(InputKeys, MouseButtonsAreKeys) {
  Input in;
  in.applyFrame(keys({{KeyCode::Mouse1, true}}), 0.02f);
  EXPECT_TRUE(in.getMouseButton(1));
  EXPECT_TRUE(in.getMouseButtonDown(1));
  EXPECT_FALSE(in.getMouseButton(0));
  // Numbers without a pressed button, a negative one included, read as false and do not reach some
  // other key.
  EXPECT_FALSE(in.getMouseButton(7));
  EXPECT_FALSE(in.getMouseButton(-1));
  in.applyFrame(keys({{KeyCode::Mouse1, false}}), 0.02f);
  EXPECT_TRUE(in.getMouseButtonUp(1));
}

TEST(InputAxes, KeysMoveTowardTargetAndSnapOnReversal) {
  // The rows run in sequence on one Input. Releasing the right arrow at 1 lets the axis fall to
  // 0.7. Pressing A then turns the target to -1, the opposite sign, so the value drops to 0 and
  // moves on to -0.3 in the same frame; without the jump it would read 0.4. With A and D both held
  // the raw value is 0 and -0.3 climbs back to 0.
  struct Step {
    std::vector<KeyEvent> events;
    float axis, raw;
  };
  // dt 0.1 s: 0.3 units per frame both ways.
  const Step steps[] = {
      {{{KeyCode::RightArrow, true}}, 0.3f, 1.f},
      {{}, 0.6f, 1.f},
      {{}, 0.9f, 1.f},
      {{}, 1.f, 1.f},                              // no overshoot
      {{{KeyCode::RightArrow, false}}, 0.7f, 0.f},  // gravity
      {{{KeyCode::A, true}}, -0.3f, -1.f},          // reversal jumps to 0 first
      {{{KeyCode::D, true}}, -0.f, 0.f},            // both ways held: back toward 0
      {{}, 0.f, 0.f},
      {{{KeyCode::A, false}}, 0.3f, 1.f},
      {{{KeyCode::D, false}}, 0.f, 0.f},
      {{}, 0.f, 0.f},
  };
  Input in;
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(frame++);
    in.applyFrame(keys(s.events), 0.1f);
    // The smoothed value is a sum of float steps and needs a tolerance. The raw value is set
    // directly from the keys and is compared exactly.
    EXPECT_NEAR(in.getAxis("Horizontal"), s.axis, 1e-6f);
    EXPECT_EQ(in.getAxisRaw("Horizontal"), s.raw);
    // Horizontal keys must leave the other axis alone.
    EXPECT_EQ(in.getAxis("Vertical"), 0.f);
  }
  in.applyFrame(keys({{KeyCode::W, true}}), 0.1f);
  EXPECT_NEAR(in.getAxis("Vertical"), 0.3f, 1e-6f);
  // One frame swaps W for the down arrow. The axis stands at 0.3 and is reset before it moves,
  // giving -0.3; a plain step down would end at 0.
  in.applyFrame(keys({{KeyCode::W, false}, {KeyCode::DownArrow, true}}), 0.1f);
  EXPECT_NEAR(in.getAxis("Vertical"), -0.3f, 1e-6f);
}

TEST(InputAxes, ControllerValueAndLargerMagnitudeWins) {
  Input in;
  FrameInput f;
  f.axes = {{AnalogAxis::Horizontal, 0.5f}, {AnalogAxis::Vertical, -2.f}};
  in.applyFrame(f, 0.1f);
  EXPECT_EQ(in.getAxis("Horizontal"), 0.5f);  // a stick is not smoothed
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 0.5f);
  EXPECT_EQ(in.getAxis("Vertical"), -1.f);    // clamped
  in.applyFrame({}, 0.1f);
  EXPECT_EQ(in.getAxis("Horizontal"), 0.5f) << "a stick value holds until it changes";
  // The key and the stick compete by magnitude, separately for the two readings. The smoothed key
  // value is only -0.3 and loses to the stick's 0.5, while the raw key value is -1 and wins.
  in.applyFrame(keys({{KeyCode::LeftArrow, true}}), 0.1f);
  EXPECT_EQ(in.getAxis("Horizontal"), 0.5f);   // key at -0.3
  EXPECT_EQ(in.getAxisRaw("Horizontal"), -1.f);
  in.applyFrame({}, 0.1f);
  in.applyFrame({}, 0.1f);
  // Two more frames take the key from -0.3 through -0.6 to -0.9, which now outweighs the stick.
  EXPECT_NEAR(in.getAxis("Horizontal"), -0.9f, 1e-6f);
}

// On-screen pedals read as their keys would, smoothing included; a held key still wins.
TEST(InputAxes, TouchAxisActsAsItsKeys) {
  Input in;
  // A touch value of 0.4 counts as a fully pressed key: the raw reading is 1, and the smoothed one
  // has risen by the usual 0.3 after 0.1 s.
  in.setTouchAxis("Vertical", 0.4f);
  in.setTouchAxis("Mouse X", 1.f);  // ignored
  in.applyFrame({}, 0.1f);
  EXPECT_NEAR(in.getAxis("Vertical"), 0.3f, 1e-6f);
  EXPECT_EQ(in.getAxisRaw("Vertical"), 1.f);
  EXPECT_EQ(in.getAxis("Mouse X"), 0.f);
  in.applyFrame(keys({{KeyCode::DownArrow, true}}), 0.1f);
  EXPECT_EQ(in.getAxisRaw("Vertical"), -1.f) << "the key wins";
  // The touch value was not sent again, yet it takes effect once the key is up. It holds until it
  // is set to something else, so letting go of a pedal must send 0.
  in.applyFrame(keys({{KeyCode::DownArrow, false}}), 0.1f);
  EXPECT_EQ(in.getAxisRaw("Vertical"), 1.f);
  in.setTouchAxis("Vertical", 0.f);
  in.setTouchAxis("Horizontal", -1.f);
  in.applyFrame({}, 0.1f);
  EXPECT_EQ(in.getAxisRaw("Vertical"), 0.f);
  EXPECT_EQ(in.getAxisRaw("Horizontal"), -1.f);
  // Capture works at once, with no new frame applied between this call and the reading.
  in.setKeysCaptured(true);
  EXPECT_EQ(in.getAxis("Horizontal"), 0.f) << "a page waiting for a key holds the game still";
}

// A frame with controller events and nothing else. An input that is not listed keeps its last
// value, so a release has to be sent as 0.
FrameInput pad(std::initializer_list<PadEvent> events) {
  FrameInput f;
  f.pad = events;
  return f;
}

// The controller as the game reads it: each row applies its events on top of the previous rows.
TEST(InputGamepad, SticksTriggersAndTheDpadDriveTheAxesAndReadAsKeys) {
  // The vertical axis is the right trigger minus the left: 1 - 0.25 = 0.75, and the light pull of
  // 0.25 does not yet read as a key. The left stick reports up as negative, so LeftY -1 becomes
  // Vertical 1. The right stick moves neither axis and acts only as keys: held at 0.7, still held
  // at 0.5, let go at 0.3.
  struct Step {
    const char* what;
    std::initializer_list<PadEvent> events;
    float horizontal, vertical;
    std::initializer_list<KeyCode> held;
  } steps[] = {
      {"right trigger is throttle", {{PadInput::RightTrigger, 1.f}}, 0.f, 1.f, {KeyCode::PadRightTrigger}},
      {"both triggers: the difference", {{PadInput::LeftTrigger, 0.25f}}, 0.f, 0.75f, {KeyCode::PadRightTrigger}},
      {"left trigger alone brakes", {{PadInput::RightTrigger, 0.f}, {PadInput::LeftTrigger, 1.f}}, 0.f, -1.f, {KeyCode::PadLeftTrigger}},
      {"a stronger stick wins over the triggers", {{PadInput::LeftTrigger, 0.f}, {PadInput::LeftY, -1.f}}, 0.f, 1.f, {KeyCode::PadLeftStickUp}},
      {"inside the dead zone reads 0", {{PadInput::LeftY, 0.f}, {PadInput::LeftX, 0.15f}}, 0.f, 0.f, {}},
      {"the D-pad steers fully", {{PadInput::DpadLeft, 1.f}}, -1.f, 0.f, {KeyCode::JoystickButton13}},
      {"right stick over: a key", {{PadInput::DpadLeft, 0.f}, {PadInput::RightX, 0.7f}}, 0.f, 0.f, {KeyCode::PadRightStickRight}},
      {"eased back a little: still held", {{PadInput::RightX, 0.5f}}, 0.f, 0.f, {KeyCode::PadRightStickRight}},
      {"further back: let go", {{PadInput::RightX, 0.3f}}, 0.f, 0.f, {}},
      {"NaN reads 0, a trigger never below 0", {{PadInput::RightY, NAN}, {PadInput::RightTrigger, -1.f}}, 0.f, 0.f, {}},
  };
  Input in;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    in.applyFrame(pad(s.events), 0.02f);
    EXPECT_NEAR(in.getAxis("Horizontal"), s.horizontal, 1e-6f);
    EXPECT_NEAR(in.getAxis("Vertical"), s.vertical, 1e-6f);
    std::vector<KeyCode> held;
    // Collects every held code from the first controller button to the end of the enum, so an
    // unexpected extra key fails the row too. The expected lists must follow the order of the
    // enum.
    for (int k = static_cast<int>(KeyCode::JoystickButton0); k < kKeyCodeCount; ++k)
      if (in.getKey(static_cast<KeyCode>(k))) held.push_back(static_cast<KeyCode>(k));
    EXPECT_EQ(held, std::vector<KeyCode>(s.held));
  }
}

TEST(InputGamepad, ButtonsPressAndReleaseLikeKeysInsideOneFrameToo) {
  Input in;
  in.applyFrame(pad({{PadInput::A, 1.f}}), 0.02f);
  EXPECT_TRUE(in.getKeyDown(KeyCode::JoystickButton0));
  // An empty frame releases nothing: the button stays held, and only its press transition is over.
  in.applyFrame(pad({}), 0.02f);
  EXPECT_TRUE(in.getKey(KeyCode::JoystickButton0));
  EXPECT_FALSE(in.getKeyDown(KeyCode::JoystickButton0));
  in.applyFrame(pad({{PadInput::A, 0.f}, {PadInput::Start, 1.f}, {PadInput::Start, 0.f}}), 0.02f);
  EXPECT_TRUE(in.getKeyUp(KeyCode::JoystickButton0));
  EXPECT_TRUE(in.getKeyDown(KeyCode::JoystickButton6)) << "a tap inside one frame still counts";
  EXPECT_TRUE(in.getKeyUp(KeyCode::JoystickButton6));
}

TEST(InputKeys, AliasesCountAsTheirKeysAndCaptureHidesAllButTheMouse) {
  Input in;
  // The first code of the pair is the one pressed and the second is the key it counts as, for the
  // press, the hold and the release alike.
  in.setAliases({{KeyCode::JoystickButton0, KeyCode::Space}});
  in.applyFrame(pad({{PadInput::A, 1.f}}), 0.02f);
  EXPECT_TRUE(in.getKeyDown(KeyCode::Space));
  EXPECT_TRUE(in.getKey(KeyCode::Space));
  in.applyFrame(pad({{PadInput::A, 0.f}}), 0.02f);
  EXPECT_TRUE(in.getKeyUp(KeyCode::Space));

  in.setKeysCaptured(true);
  // The frame lasts 0.1 s, long enough for the up arrow to move the axis to 0.3 if capture did not
  // hide it.
  in.applyFrame(keys({{KeyCode::Z, true}, {KeyCode::UpArrow, true}, {KeyCode::Mouse0, true}}), 0.1f);
  EXPECT_FALSE(in.getKeyDown(KeyCode::Z));
  // Mouse0 goes down in this frame as well, but it does not count here while keys are captured,
  // although the button itself can still be read.
  EXPECT_FALSE(in.anyKeyDown());
  EXPECT_EQ(in.getAxis("Vertical"), 0.f);
  EXPECT_TRUE(in.rawKeyDown(KeyCode::Z)) << "the capturing page still reads it";
  EXPECT_TRUE(in.getMouseButtonDown(0)) << "the interface keeps the mouse";
  in.setKeysCaptured(false);
  // No frame is applied after capture ends. Z was tracked all along and only hidden, so it reads
  // as held again immediately.
  EXPECT_TRUE(in.getKey(KeyCode::Z)) << "held keys read again once let go";
}

TEST(InputAxes, MouseAxesAreThisFramesMovement) {
  Log log;
  Input in(nullptr, &log);
  FrameInput f;
  f.mousePosition = Vec2(300.f, 200.f);
  f.mouseDelta = Vec2(15.f, -4.f);
  f.scroll = 2.f;
  in.applyFrame(f, 0.02f);
  // Movement and scroll are scaled by 0.1 and do not depend on the frame time: 15 gives 1.5, -4
  // gives -0.4 and 2 gives 0.2.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -0.4f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(in.mousePosition(), Vec2(300.f, 200.f));
  // A frame without mouse data means no movement, so the mouse axes fall to 0 at once, with no
  // smoothing.
  in.applyFrame({}, 0.02f);
  EXPECT_EQ(in.getAxis("Mouse X"), 0.f);
  EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0.f);
  EXPECT_EQ(in.mousePosition(), Vec2(300.f, 200.f)) << "the pointer stays where it was";

  // An unknown axis reads as 0 and is logged. The two calls with the same name must leave a single
  // line, or a component polling each frame would flood the log.
  EXPECT_EQ(in.getAxis("Horizontall"), 0.f);
  EXPECT_EQ(in.getAxisRaw("Horizontall"), 0.f);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("Horizontall") != std::string::npos; }),
            1);
}

TEST(InputTouches, PhasesAcrossFrames) {
  struct Expect {
    int fingerId;
    TouchPhase phase;
    Vec2 position, delta;
    bool began;  // went down this frame
  };
  // One Input sees all rows in order. The delta is measured from the finger's position in the
  // previous frame, so two moves in one frame from (10,20) to (15,25) show as one delta of (5,5).
  // An ended or cancelled touch is listed for that frame and gone in the next. For a tap inside
  // one frame the phase is already Ended, and only `beganThisFrame` tells that it also went down.
  struct Step {
    std::vector<TouchEvent> events;
    std::vector<Expect> touches;
  };
  const Step steps[] = {
      {{{0, TouchPhase::Began, {10, 20}}}, {{0, TouchPhase::Began, {10, 20}, {0, 0}, true}}},
      {{}, {{0, TouchPhase::Stationary, {10, 20}, {0, 0}, false}}},
      {{{0, TouchPhase::Moved, {14, 20}}, {0, TouchPhase::Moved, {15, 25}}, {1, TouchPhase::Began, {100, 100}}},
       {{0, TouchPhase::Moved, {15, 25}, {5, 5}, false}, {1, TouchPhase::Began, {100, 100}, {0, 0}, true}}},
      {{{0, TouchPhase::Ended, {15, 26}}},
       {{0, TouchPhase::Ended, {15, 26}, {0, 1}, false}, {1, TouchPhase::Stationary, {100, 100}, {0, 0}, false}}},
      {{{1, TouchPhase::Canceled, {100, 100}}}, {{1, TouchPhase::Canceled, {100, 100}, {0, 0}, false}}},
      // A tap inside one frame: down and up both show.
      {{{2, TouchPhase::Began, {1, 1}}, {2, TouchPhase::Ended, {3, 1}}}, {{2, TouchPhase::Ended, {3, 1}, {2, 0}, true}}},
      {{{3, TouchPhase::Ended, {1, 1}}}, {}},  // lifting an unknown finger
      {{{4, TouchPhase::Moved, {7, 7}}}, {{4, TouchPhase::Began, {7, 7}, {0, 0}, true}}},  // moved in from outside
  };
  Input in;
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(frame++);
    FrameInput f;
    f.touches = s.events;
    in.applyFrame(f, 0.02f);
    // Stops the test on a wrong count, since the loop below would otherwise index touches that are
    // not there.
    ASSERT_EQ(in.touchCount(), static_cast<int>(s.touches.size()));
    for (size_t i = 0; i < s.touches.size(); ++i) {
      const Touch& t = in.touch(static_cast<int>(i));
      EXPECT_EQ(t.fingerId, s.touches[i].fingerId);
      EXPECT_EQ(t.phase, s.touches[i].phase);
      EXPECT_EQ(t.position, s.touches[i].position);
      EXPECT_EQ(t.deltaPosition, s.touches[i].delta);
      EXPECT_EQ(t.beganThisFrame, s.touches[i].began);
    }
  }
}

// Records the cursor requests it receives and supplies no input.
struct CursorSpy : InputSource {
  std::vector<std::pair<bool, bool>> calls;
  void nextFrame(float, FrameInput&) override {}
  void applyCursor(bool locked, bool visible) override { calls.push_back({locked, visible}); }
};

TEST(InputCursor, RequestsReachTheSource) {
  CursorSpy spy;
  Input in(&spy);
  EXPECT_FALSE(in.cursorLocked());
  EXPECT_TRUE(in.cursorVisible());
  in.setCursorLocked(true);
  in.setCursorVisible(false);
  EXPECT_TRUE(in.cursorLocked());
  EXPECT_FALSE(in.cursorVisible());
  // Each setter makes one call that carries both flags, so the second call still reports the lock
  // requested by the first.
  ASSERT_EQ(spy.calls.size(), 2u);
  EXPECT_EQ(spy.calls[1], std::make_pair(true, false));
}

}  // namespace
}  // namespace og
