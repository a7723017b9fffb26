#pragma once
// What an input source reports for one frame: everything that happened since the previous one,
// in the order it happened. Live play, replays and recordings all speak this.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace og {

/// A key or button going down or up.
struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = false;
  bool operator==(const KeyEvent&) const = default;
};

/// The analog axes a controller stick (or a replay) drives.
enum class AnalogAxis { Horizontal, Vertical };

/// A new value of an analog axis, in [-1, 1]; it holds until the next one.
struct AxisEvent {
  AnalogAxis axis = AnalogAxis::Horizontal;
  float value = 0.f;
  bool operator==(const AxisEvent&) const = default;
};

/// A controller's buttons and axes as SDL's game-controller mapping names them ("a", "leftx").
/// Buttons come first, in SDL's order, so a button's number is its SDL_GameControllerButton.
enum class PadInput {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger,
  Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadInput::LeftX);
inline bool isPadButton(PadInput p) { return p < PadInput::LeftX; }
/// SDL's name of a button or axis ("a", "dpup", "righttrigger").
const char* padInputName(PadInput p);
/// The button or axis with that SDL name, if any.
std::optional<PadInput> parsePadInput(std::string_view name);

/// A controller button going down (1) or up (0), or an axis at a new value: sticks in [-1, 1]
/// with SDL's signs (y positive pulled toward the player), triggers in [0, 1]. Every connected
/// controller counts as one: a button is down while any holds it, an axis reads the largest push.
struct PadEvent {
  PadInput input = PadInput::A;
  float value = 0.f;
  bool operator==(const PadEvent&) const = default;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger touching, moving or lifting; position in window pixels, origin bottom-left.
struct TouchEvent {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.f};
  bool operator==(const TouchEvent&) const = default;
};

/// A UI control pressed, released or clicked, by object path ("/Canvas/BoomUp").
struct ControlEvent {
  enum Kind { Press, Release, Click };
  Kind kind = Press;
  std::string path;
  bool operator==(const ControlEvent&) const = default;
};

struct FrameInput {
  std::vector<KeyEvent> keys;           // keyboard, mouse and controller buttons, in order
  std::vector<AxisEvent> axes;          // analog axes that changed
  std::vector<PadEvent> pad;            // controller buttons and axes, in order
  std::optional<Vec2> mousePosition;    // where the pointer ended up, if it moved (pixels, origin bottom-left)
  Vec2 mouseDelta{0.f};                 // pointer movement in pixels, y up (also while the cursor is locked)
  float scroll = 0.f;                   // wheel notches, positive away from the player
  std::vector<TouchEvent> touches;      // in order
  std::vector<ControlEvent> controls;   // in order

  bool empty() const {
    return keys.empty() && axes.empty() && pad.empty() && !mousePosition && mouseDelta == Vec2(0.f) && scroll == 0.f &&
           touches.empty() && controls.empty();
  }
  void clear() { *this = FrameInput{}; }
  bool operator==(const FrameInput&) const = default;
};

/// Where a frame's input comes from: live devices or a replay file.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Fills `out` (already cleared) with what happened since the last call; called once per frame.
  virtual void nextFrame(float dt, FrameInput& out) = 0;
  /// Applies cursor lock and visibility; only live sources have a cursor.
  virtual void applyCursor(bool locked, bool visible) {}
};

}  // namespace og
