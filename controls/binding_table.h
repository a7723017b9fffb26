#pragma once
// What each key binding is, for the player: its name in plain words, its group (the labels the
// bindings are declared under), and how it is read, which decides what it may share a key with.

#include <array>
#include <string>
#include <string_view>

#include "controls/key_controller.h"

namespace og {

/// How a binding is read.
enum class BindingRole {
  Single,     ///< a key on its own (pressed or held)
  Direction,  ///< one direction of a chord, held with its enabling key
  Enable,     ///< the enabling key of a chord
  Unused,     ///< declared, read by nothing
};

struct BindingInfo {
  const char* field;                 ///< the KeyController field ("rotationCraneLeft")
  KeyCode KeyController::*member;
  const char* name;                  ///< in plain words ("Slew left")
  int group;                         ///< index into bindingGroups()
  BindingRole role;
  int enable;                        ///< a direction's enabling binding (index), else -1
};

inline constexpr int kBindingCount = 49;
inline constexpr int kBindingGroupCount = 7;

/// Every binding in declaration order.
const std::array<BindingInfo, kBindingCount>& bindingTable();
/// The group titles, in order; the first six bindings stand before any label.
const std::array<const char*, kBindingGroupCount>& bindingGroups();
/// The index of the binding with this field name, or -1.
int bindingIndex(std::string_view field);

/// What is printed on the key cap ("Page Up", ".", "Pad A"); "-" for no key.
std::string keyCap(KeyCode k);

/// What the game keeps key `k` for whatever the bindings say ("driving"), or nullptr.
const char* reservedKeyUse(KeyCode k);

/// Why binding `i` may not take key `k` given the other bindings of `keys` (a key the game
/// keeps for itself, or one another action already uses), or "" when it may. Direction keys of
/// different chords may share a key: the enabling key tells them apart. Unused bindings take
/// anything and block nothing.
std::string bindingConflict(const KeyController& keys, int i, KeyCode k);

}  // namespace og
