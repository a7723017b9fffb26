#pragma once
// The controller as the game reads it: SDL-named buttons and axes come in, keys and the two
// driving axes go out. Sticks pushed well over and triggers pulled past half also read as keys
// (PadLeftStickUp, PadRightTrigger...), so key bindings and chords can use them like buttons.
// Live play and replays feed the same events, so a recorded controller plays back exactly.

#include <array>

#include "platform/input/input_frame.h"

namespace og {

class Gamepad {
 public:
  /// Stick values inside this magnitude read 0; the rest is rescaled to [0, 1].
  static constexpr float kStickDeadZone = 0.19f;
  /// A stick direction reads held past kKeyOn and lets go below kKeyOff, so a thumb resting
  /// near the edge does not chatter.
  static constexpr float kKeyOn = 0.6f;
  static constexpr float kKeyOff = 0.4f;

  /// Takes one event; values outside their range are clamped, NaN reads 0.
  void apply(const PadEvent& e);
  /// Whether a controller key (JoystickButton0..14, the stick and trigger keys) is held.
  bool held(KeyCode k) const;
  /// The keys an event can change: a button's, or an axis's one or two directions.
  static std::array<KeyCode, 2> keysOf(PadInput p);

  /// Steering: the left stick's x past the dead zone, or the D-pad.
  float horizontal() const;
  /// Throttle and brake: the left stick pushed forward, the right trigger minus the left, or
  /// the D-pad; the largest push wins.
  float vertical() const;
  /// An axis after the dead zone (sticks; y positive forward) or a trigger, in SDL's range.
  float axis(PadInput p) const;
  float raw(PadInput p) const { return values_[static_cast<size_t>(p)]; }

 private:
  void updateKeys(PadInput p);
  std::array<float, static_cast<size_t>(PadInput::Count)> values_{};
  std::array<bool, 10> stickKeys_{};  // PadLeftStickLeft .. PadRightTrigger
};

}  // namespace og
