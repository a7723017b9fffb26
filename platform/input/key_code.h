#pragma once
// Key codes with the names content files use ("UpArrow", "LeftShift", "Mouse0").

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/enum_names.h"

namespace og {

// Every key a player may press: the keyboard, the mouse buttons and the game controller's buttons
// (JoystickButton0..14 in SDL's game-controller order: A, B, X, Y, back, guide, start, left stick,
// right stick, left and right shoulder, D-pad up, down, left, right), then a stick pushed well
// over in one direction and a trigger pulled past half, read as keys. Saved bindings store these
// numbers: new codes go at the end.
#define OG_KEY_CODES(X)                                                                                        \
  X(None) X(Backspace) X(Tab) X(Clear) X(Return) X(Pause) X(Escape) X(Space) X(Quote) X(Comma) X(Minus)        \
  X(Period) X(Slash) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7)           \
  X(Alpha8) X(Alpha9) X(Semicolon) X(Equals) X(LeftBracket) X(Backslash) X(RightBracket) X(Backquote)          \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U)     \
  X(V) X(W) X(X) X(Y) X(Z) X(Delete) X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5)        \
  X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply)                \
  X(KeypadMinus) X(KeypadPlus) X(KeypadEnter) X(KeypadEquals) X(UpArrow) X(DownArrow) X(RightArrow)            \
  X(LeftArrow) X(Insert) X(Home) X(End) X(PageUp) X(PageDown) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7)        \
  X(F8) X(F9) X(F10) X(F11) X(F12) X(F13) X(F14) X(F15) X(Numlock) X(CapsLock) X(ScrollLock) X(RightShift)     \
  X(LeftShift) X(RightControl) X(LeftControl) X(RightAlt) X(LeftAlt) X(RightCommand) X(LeftCommand)           \
  X(Menu) X(Print) X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(JoystickButton0) X(JoystickButton1)     \
  X(JoystickButton2) X(JoystickButton3) X(JoystickButton4) X(JoystickButton5) X(JoystickButton6)               \
  X(JoystickButton7) X(JoystickButton8) X(JoystickButton9) X(JoystickButton10) X(JoystickButton11)             \
  X(JoystickButton12) X(JoystickButton13) X(JoystickButton14) X(PadLeftStickLeft) X(PadLeftStickRight)       \
  X(PadLeftStickUp) X(PadLeftStickDown) X(PadRightStickLeft) X(PadRightStickRight) X(PadRightStickUp)          \
  X(PadRightStickDown) X(PadLeftTrigger) X(PadRightTrigger)

/// A key, mouse button (Mouse0 left, Mouse1 right, Mouse2 middle) or controller button.
enum class KeyCode : unsigned char {
#define OG_KEY_ENUM(name) name,
  OG_KEY_CODES(OG_KEY_ENUM)
#undef OG_KEY_ENUM
      Count
};

/// Number of key codes, None included.
constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The name of a key code ("UpArrow"); "None" for values out of range.
std::string_view keyName(KeyCode k);
/// The key code with that exact name, if any.
std::optional<KeyCode> parseKeyName(std::string_view name);

/// A controller's button or stick direction.
inline bool isPadKey(KeyCode k) { return k >= KeyCode::JoystickButton0 && k < KeyCode::Count; }
/// A mouse button.
inline bool isMouseKey(KeyCode k) { return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse4; }

template <>
struct EnumNames<KeyCode> {
  static constexpr bool kNamed = true;
  static std::optional<KeyCode> parse(std::string_view name) { return parseKeyName(name); }
  static std::string name(KeyCode value) { return std::string(keyName(value)); }
};

}  // namespace og
