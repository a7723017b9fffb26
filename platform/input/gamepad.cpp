/*
 * Stores the latest value of each controller input and reads those values back as held keys and as
 * two driving axes. Events enter through apply, which brings the value into range and, for a stick
 * or trigger, refreshes the key states derived from it. Buttons need no second state, because held
 * reads them straight from the stored values. Dead zone and D-pad priority are applied only on
 * reading, so raw keeps the undeadened value.
 */
#include "platform/input/gamepad.h"

#include <algorithm>
#include <cmath>

namespace og {

namespace {

constexpr const char* kPadNames[] = {"a",         "b",          "x",           "y",           "back",      "guide",
                                     "start",     "leftstick",  "rightstick",  "leftshoulder", "rightshoulder",
                                     "dpup",      "dpdown",     "dpleft",      "dpright",     "leftx",     "lefty",
                                     "rightx",    "righty",     "lefttrigger", "righttrigger"};
// Names are looked up by enumerator value, so a new PadInput needs its name at the same position;
// this check catches a missing name but not two swapped ones.
static_assert(std::size(kPadNames) == static_cast<size_t>(PadInput::Count));

size_t at(PadInput p) { return static_cast<size_t>(p); }
KeyCode plus(KeyCode k, int n) { return static_cast<KeyCode>(static_cast<int>(k) + n); }
float larger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
bool isTrigger(PadInput p) { return p == PadInput::LeftTrigger || p == PadInput::RightTrigger; }

}  // namespace

const char* padInputName(PadInput p) { return at(p) < std::size(kPadNames) ? kPadNames[at(p)] : "a"; }

std::optional<PadInput> parsePadInput(std::string_view name) {
  for (size_t i = 0; i < std::size(kPadNames); ++i)
    if (name == kPadNames[i]) return static_cast<PadInput>(i);
  return std::nullopt;
}

void Gamepad::apply(const PadEvent& e) {
  if (at(e.input) >= values_.size()) return;
  float v = std::isfinite(e.value) ? e.value : 0.f;
  v = isPadButton(e.input) ? (v > 0.5f ? 1.f : 0.f) : std::clamp(v, isTrigger(e.input) ? 0.f : -1.f, 1.f);
  values_[at(e.input)] = v;
  if (!isPadButton(e.input)) updateKeys(e.input);
}

std::array<KeyCode, 2> Gamepad::keysOf(PadInput p) {
  if (isPadButton(p)) return {plus(KeyCode::JoystickButton0, static_cast<int>(p)), KeyCode::None};
  switch (p) {
    case PadInput::LeftX: return {KeyCode::PadLeftStickLeft, KeyCode::PadLeftStickRight};
    case PadInput::LeftY: return {KeyCode::PadLeftStickUp, KeyCode::PadLeftStickDown};
    case PadInput::RightX: return {KeyCode::PadRightStickLeft, KeyCode::PadRightStickRight};
    case PadInput::RightY: return {KeyCode::PadRightStickUp, KeyCode::PadRightStickDown};
    case PadInput::LeftTrigger: return {KeyCode::PadLeftTrigger, KeyCode::None};
    case PadInput::RightTrigger: return {KeyCode::PadRightTrigger, KeyCode::None};
    default: return {KeyCode::None, KeyCode::None};
  }
}

void Gamepad::updateKeys(PadInput p) {
  const std::array<KeyCode, 2> keys = keysOf(p);
  const float v = values_[at(p)];
  for (int side = 0; side < 2; ++side) {
    if (keys[side] == KeyCode::None) continue;
    // Left and up come first: SDL's x grows to the right and its y toward the player.
    const float push = isTrigger(p) || side == 1 ? v : -v;
    // The ten codes from PadLeftStickLeft to PadRightTrigger are consecutive, so the difference is
    // the slot: PadLeftStickUp gets 2, PadRightTrigger 9.
    bool& h = stickKeys_[static_cast<size_t>(static_cast<int>(keys[side]) - static_cast<int>(KeyCode::PadLeftStickLeft))];
    // The result depends on the previous state: a push of 0.5 keeps a held key down but does not
    // press a released one.
    h = h ? push > kKeyOff : push > kKeyOn;
  }
}

bool Gamepad::held(KeyCode k) const {
  if (k >= KeyCode::JoystickButton0 && k <= KeyCode::JoystickButton14)
    return values_[static_cast<size_t>(static_cast<int>(k) - static_cast<int>(KeyCode::JoystickButton0))] > 0.5f;
  if (k >= KeyCode::PadLeftStickLeft && k <= KeyCode::PadRightTrigger)
    return stickKeys_[static_cast<size_t>(static_cast<int>(k) - static_cast<int>(KeyCode::PadLeftStickLeft))];
  return false;
}

float Gamepad::axis(PadInput p) const {
  float v = values_[at(p)];
  if (isPadButton(p) || isTrigger(p)) return v;
  float mag = std::fabs(v);
  if (mag <= kStickDeadZone) return 0.f;
  // Output starts from 0 at the edge of the dead zone instead of jumping: 0.595 gives 0.405 / 0.81
  // = 0.5, and full deflection still gives 1.
  return std::copysign((mag - kStickDeadZone) / (1.f - kStickDeadZone), v);
}

float Gamepad::horizontal() const {
  float dpad = values_[at(PadInput::DpadRight)] - values_[at(PadInput::DpadLeft)];
  return dpad != 0.f ? dpad : axis(PadInput::LeftX);
}

float Gamepad::vertical() const {
  float dpad = values_[at(PadInput::DpadUp)] - values_[at(PadInput::DpadDown)];
  if (dpad != 0.f) return dpad;
  // The minus makes forward positive. With the stick pulled fully back and the right trigger at
  // 0.5, -1 outweighs 0.5 and the result is -1.
  return larger(-axis(PadInput::LeftY), axis(PadInput::RightTrigger) - axis(PadInput::LeftTrigger));
}

}  // namespace og
