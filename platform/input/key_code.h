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
#define OG_KEY_CODES(KEY)                                                                                        \
  KEY(None) KEY(Backspace) KEY(Tab) KEY(Clear) KEY(Return) KEY(Pause) KEY(Escape) KEY(Space) KEY(Quote) KEY(Comma) KEY(Minus)        \
  KEY(Period) KEY(Slash) KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7)           \
  KEY(Alpha8) KEY(Alpha9) KEY(Semicolon) KEY(Equals) KEY(LeftBracket) KEY(Backslash) KEY(RightBracket) KEY(Backquote)          \
  KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U)     \
  KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z) KEY(Delete) KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5)        \
  KEY(Keypad6) KEY(Keypad7) KEY(Keypad8) KEY(Keypad9) KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply)                \
  KEY(KeypadMinus) KEY(KeypadPlus) KEY(KeypadEnter) KEY(KeypadEquals) KEY(UpArrow) KEY(DownArrow) KEY(RightArrow)            \
  KEY(LeftArrow) KEY(Insert) KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown) KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7)        \
  KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12) KEY(F13) KEY(F14) KEY(F15) KEY(Numlock) KEY(CapsLock) KEY(ScrollLock) KEY(RightShift)     \
  KEY(LeftShift) KEY(RightControl) KEY(LeftControl) KEY(RightAlt) KEY(LeftAlt) KEY(RightCommand) KEY(LeftCommand)           \
  KEY(Menu) KEY(Print) KEY(Mouse0) KEY(Mouse1) KEY(Mouse2) KEY(Mouse3) KEY(Mouse4) KEY(JoystickButton0) KEY(JoystickButton1)     \
  KEY(JoystickButton2) KEY(JoystickButton3) KEY(JoystickButton4) KEY(JoystickButton5) KEY(JoystickButton6)               \
  KEY(JoystickButton7) KEY(JoystickButton8) KEY(JoystickButton9) KEY(JoystickButton10) KEY(JoystickButton11)             \
  KEY(JoystickButton12) KEY(JoystickButton13) KEY(JoystickButton14) KEY(PadLeftStickLeft) KEY(PadLeftStickRight)       \
  KEY(PadLeftStickUp) KEY(PadLeftStickDown) KEY(PadRightStickLeft) KEY(PadRightStickRight) KEY(PadRightStickUp)          \
  KEY(PadRightStickDown) KEY(PadLeftTrigger) KEY(PadRightTrigger)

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
