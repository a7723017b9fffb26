#pragma once
// What components read: keys held / pressed / released this frame, named axes, the mouse, touches,
// UI control events from a replay, and cursor requests. Fed once per frame from an InputSource.
//
// Axes: "Horizontal" (arrows left/right, A/D) and "Vertical" (arrows up/down, W/S) move from keys
// toward -1/0/1 at `kAxisSensitivity` units per second, fall back to 0 at `kAxisGravity`, and jump
// to 0 first when the direction reverses; a controller (see gamepad.h) or a replay axis event
// gives its value directly, and the larger magnitude wins. "Mouse X"/"Mouse Y" are this frame's pointer
// movement times 0.1 per pixel; "Mouse ScrollWheel" is wheel notches times 0.1.

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_frame.h"
#include "platform/input/key_code.h"

namespace og {

class Log;

/// A finger on the screen; positions in window pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vec2 position{0.f};
  Vec2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::Began;
  /// The finger went down this frame; with an Ended or Canceled phase it was a tap inside one frame.
  bool beganThisFrame = true;
  bool operator==(const Touch&) const = default;
};

class Input {
 public:
  static constexpr float kAxisSensitivity = 3.f;
  static constexpr float kAxisGravity = 3.f;
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kScrollAxisPerNotch = 0.1f;

  /// `log` (may be null) hears about unknown axis names, once each.
  explicit Input(InputSource* source = nullptr, Log* log = nullptr) : source_(source), log_(log) {}

  /// The source read by beginFrame (may be null: no input).
  void setSource(InputSource* source) { source_ = source; }
  InputSource* source() const { return source_; }

  /// Starts a frame of `dt` real seconds: takes the source's events and advances every state.
  void beginFrame(float dt);
  /// Starts a frame from given events (beginFrame does this with the source's).
  void applyFrame(const FrameInput& frame, float dt);

  /// Held now (directly or through an alias).
  bool getKey(KeyCode k) const { return readable(k) && (held_[index(k)] || aliased(held_, k)); }
  /// Went down this frame.
  bool getKeyDown(KeyCode k) const { return readable(k) && (pressed_[index(k)] || aliased(pressed_, k)); }
  /// Went up this frame.
  bool getKeyUp(KeyCode k) const { return readable(k) && (released_[index(k)] || aliased(released_, k)); }
  /// Any key or button held / went down this frame.
  bool anyKey() const { return !keysCaptured_ && held_.any(); }
  bool anyKeyDown() const { return !keysCaptured_ && pressed_.any(); }

  /// While captured (a page waiting for the key to bind), the keyboard and controller read as
  /// idle for everyone, the driving axes too, so the key pressed does nothing in the game;
  /// the page reads them through the raw getters. Mouse buttons stay: the interface needs them.
  void setKeysCaptured(bool captured) { keysCaptured_ = captured; }
  bool keysCaptured() const { return keysCaptured_; }
  bool rawKeyDown(KeyCode k) const { return valid(k) && pressed_[index(k)]; }
  bool rawKey(KeyCode k) const { return valid(k) && held_[index(k)]; }

  /// Extra keys that count as other keys: while `from` is held, `to` reads held too (and the
  /// same for down and up). The controller's buttons reach the key bindings this way. Replaces
  /// the previous list.
  void setAliases(std::vector<std::pair<KeyCode, KeyCode>> fromTo) { aliases_ = std::move(fromTo); }
  const std::vector<std::pair<KeyCode, KeyCode>>& aliases() const { return aliases_; }

  /// On-screen pedals and steering: while set, "Horizontal" or "Vertical" reads as if their
  /// keys were held toward the value's sign (smoothed the same way), from the next frame on.
  /// 0 lets go. Unknown names are ignored.
  void setTouchAxis(std::string_view name, float value);

  /// The controller's state, after this frame's events.
  const Gamepad& gamepad() const { return pad_; }

  /// A named axis, smoothed; 0 for unknown names.
  float getAxis(std::string_view name) const;
  /// A named axis without smoothing (keys give -1, 0 or 1).
  float getAxisRaw(std::string_view name) const;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch `i` of this frame (0 <= i < touchCount()), in the order fingers went down.
  const Touch& touch(int i) const;
  const std::vector<Touch>& touches() const { return touches_; }

  /// Pointer position in window pixels, origin bottom-left.
  Vec2 mousePosition() const { return mousePosition_; }
  /// Pointer movement this frame in pixels, y up.
  Vec2 mouseDelta() const { return mouseDelta_; }
  /// Button 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
  bool getMouseButton(int button) const { return getKey(mouseKey(button)); }
  bool getMouseButtonDown(int button) const { return getKeyDown(mouseKey(button)); }
  bool getMouseButtonUp(int button) const { return getKeyUp(mouseKey(button)); }

  /// UI control events of this frame (from a replay), for the UI system to deliver.
  const std::vector<ControlEvent>& controlEvents() const { return controls_; }

  /// Cursor requests; the live source applies them, other sources only keep them.
  void setCursorLocked(bool locked);
  void setCursorVisible(bool visible);
  bool cursorLocked() const { return cursorLocked_; }
  bool cursorVisible() const { return cursorVisible_; }

  /// Frames begun so far.
  int64_t frameCount() const { return frames_; }

 private:
  struct AxisState {
    float keyValue = 0.f;  // smoothed key contribution
    float keyRaw = 0.f;    // -1, 0 or 1
    float touch = 0.f;     // on-screen pedals: -1, 0 or 1
    float analog = 0.f;    // replay value
    float pad = 0.f;       // controller
  };
  enum AxisId { Horizontal, Vertical, MouseX, MouseY, Scroll, NotAnAxis };

  static bool valid(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeCount; }
  static size_t index(KeyCode k) { return static_cast<size_t>(k); }
  bool readable(KeyCode k) const { return valid(k) && (!keysCaptured_ || isMouseKey(k)); }
  bool aliased(const std::bitset<kKeyCodeCount>& bits, KeyCode k) const {
    for (const auto& [from, to] : aliases_)
      if (to == k && valid(from) && bits[index(from)]) return true;
    return false;
  }
  void keyEvent(KeyCode k, bool down);
  void padEvent(const PadEvent& e);
  static KeyCode mouseKey(int button);
  AxisId axisId(std::string_view name) const;
  void updateKeyAxis(AxisState& a, KeyCode pos1, KeyCode pos2, KeyCode neg1, KeyCode neg2, float dt);
  void applyTouch(const TouchEvent& e);

  InputSource* source_ = nullptr;
  Log* log_ = nullptr;
  FrameInput frame_;  // reused each frame
  std::bitset<kKeyCodeCount> held_, pressed_, released_;
  std::array<AxisState, 2> axes_{};
  Gamepad pad_;
  std::vector<std::pair<KeyCode, KeyCode>> aliases_;
  bool keysCaptured_ = false;
  Vec2 mousePosition_{0.f};
  Vec2 mouseDelta_{0.f};
  float scroll_ = 0.f;
  std::vector<Touch> touches_;
  std::vector<ControlEvent> controls_;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
  int64_t frames_ = 0;
  mutable std::vector<std::string> warnedAxes_;
};

}  // namespace og
