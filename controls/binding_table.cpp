/*
 * Holds the fixed list of rebindable controls and answers questions about it: which row a field
 * has, how a key is written, and whether a key may be given to a control. The current keys live in
 * a KeyController; each row reaches its own through a member pointer, so one loop can compare them
 * all. Rows refer to each other by index, which makes their order part of the data. Nothing here
 * changes a binding: bindingConflict only returns a message, and an empty one means the key can be
 * used.
 */
#include "controls/binding_table.h"

#include <utility>

namespace og {

namespace {

using R = BindingRole;
using K = KeyController;

// Indices of the enabling keys, for the chords' directions below.
constexpr int kArrowAB = 14, kHookAB = 17;
// Each corner takes three rows: out or down, in or up, then the hold key. The hold keys therefore
// sit at +2, +5, +8 and +11; kSupports + 5 is 28, the row of supportsFR_AB.
constexpr int kSupports = 23, kLifts = 35;  // first binding of each corner block of three

// A row gives the field name, the KeyController member, the text for the player, the group, the
// role, and for a Direction the index of its hold key, else -1. Inserting or moving a row shifts
// the indices after it, so the four constants above must be brought into line. Too few rows still
// compile and leave empty ones at the end.
const std::array<BindingInfo, kBindingCount> kTable = {{
    {"cameraOnMouse", &K::cameraOnMouse, "Hold to free the mouse", 0, R::Single, -1},
    {"cameraCraneA_B", &K::cameraCraneA_B, "Outside / cab camera", 0, R::Single, -1},
    {"beepSound", &K::beepSound, "Horn", 0, R::Single, -1},
    {"handBrake", &K::handBrake, "Handbrake", 0, R::Single, -1},
    {"headlinghts", &K::headlinghts, "Headlights on / off", 0, R::Single, -1},
    {"turning", &K::turning, "Turn indicators on / off", 0, R::Single, -1},
    {"uPTruckLift", &K::uPTruckLift, "Truck body up", 1, R::Single, -1},
    {"downTruckLift", &K::downTruckLift, "Truck body down", 1, R::Single, -1},
    {"rotationCraneLeft", &K::rotationCraneLeft, "Slew left", 2, R::Single, -1},
    {"rotationCraneRight", &K::rotationCraneRight, "Slew right", 2, R::Single, -1},
    {"arrowUp", &K::arrowUp, "Boom up", 2, R::Single, -1},
    {"arrowDown", &K::arrowDown, "Boom down", 2, R::Single, -1},
    {"arrowForward_A", &K::arrowForward_A, "Telescope out", 2, R::Direction, kArrowAB},
    {"arrowBack_B", &K::arrowBack_B, "Telescope in", 2, R::Direction, kArrowAB},
    {"arrow_AB", &K::arrow_AB, "Telescope (hold)", 2, R::Enable, -1},
    {"hookUp_A", &K::hookUp_A, "Rope out (hook lower)", 2, R::Direction, kHookAB},
    {"hookDown_B", &K::hookDown_B, "Rope in (hook higher)", 2, R::Direction, kHookAB},
    {"hook_AB", &K::hook_AB, "Rope (hold)", 2, R::Enable, -1},
    {"onOffHook", &K::onOffHook, "Release / stow the hook", 2, R::Single, -1},
    {"cargoCapture", &K::cargoCapture, "Attach / release the load", 2, R::Single, -1},
    {"rotationHookLeft", &K::rotationHookLeft, "Hook turn left (no effect)", 2, R::Unused, -1},
    {"rotationHookRight", &K::rotationHookRight, "Hook turn right (no effect)", 2, R::Unused, -1},
    {"onOffCrane", &K::onOffCrane, "Crane work mode on / off", 3, R::Single, -1},
    {"supportsFL_A", &K::supportsFL_A, "Front left beam out", 4, R::Direction, kSupports + 2},
    {"supportsFL_B", &K::supportsFL_B, "Front left beam in", 4, R::Direction, kSupports + 2},
    {"supportsFL_AB", &K::supportsFL_AB, "Front left beam (hold)", 4, R::Enable, -1},
    {"supportsFR_A", &K::supportsFR_A, "Front right beam out", 4, R::Direction, kSupports + 5},
    {"supportsFR_B", &K::supportsFR_B, "Front right beam in", 4, R::Direction, kSupports + 5},
    {"supportsFR_AB", &K::supportsFR_AB, "Front right beam (hold)", 4, R::Enable, -1},
    {"supportsBL_A", &K::supportsBL_A, "Back left beam out", 4, R::Direction, kSupports + 8},
    {"supportsBL_B", &K::supportsBL_B, "Back left beam in", 4, R::Direction, kSupports + 8},
    {"supportsBL_AB", &K::supportsBL_AB, "Back left beam (hold)", 4, R::Enable, -1},
    {"supportsBR_A", &K::supportsBR_A, "Back right beam out", 4, R::Direction, kSupports + 11},
    {"supportsBR_B", &K::supportsBR_B, "Back right beam in", 4, R::Direction, kSupports + 11},
    {"supportsBR_AB", &K::supportsBR_AB, "Back right beam (hold)", 4, R::Enable, -1},
    {"supportsLiftFL_A", &K::supportsLiftFL_A, "Front left jack down", 5, R::Direction, kLifts + 2},
    {"supportsLiftFL_B", &K::supportsLiftFL_B, "Front left jack up", 5, R::Direction, kLifts + 2},
    {"supportsLiftFL_AB", &K::supportsLiftFL_AB, "Front left jack (hold)", 5, R::Enable, -1},
    {"supportsLiftFR_A", &K::supportsLiftFR_A, "Front right jack down", 5, R::Direction, kLifts + 5},
    {"supportsLiftFR_B", &K::supportsLiftFR_B, "Front right jack up", 5, R::Direction, kLifts + 5},
    {"supportsLiftFR_AB", &K::supportsLiftFR_AB, "Front right jack (hold)", 5, R::Enable, -1},
    {"supportsLiftBL_A", &K::supportsLiftBL_A, "Back left jack down", 5, R::Direction, kLifts + 8},
    {"supportsLiftBL_B", &K::supportsLiftBL_B, "Back left jack up", 5, R::Direction, kLifts + 8},
    {"supportsLiftBL_AB", &K::supportsLiftBL_AB, "Back left jack (hold)", 5, R::Enable, -1},
    {"supportsLiftBR_A", &K::supportsLiftBR_A, "Back right jack down", 5, R::Direction, kLifts + 11},
    {"supportsLiftBR_B", &K::supportsLiftBR_B, "Back right jack up", 5, R::Direction, kLifts + 11},
    {"supportsLiftBR_AB", &K::supportsLiftBR_AB, "Back right jack (hold)", 5, R::Enable, -1},
    {"joinTrailer", &K::joinTrailer, "Couple / uncouple the trailer", 6, R::Single, -1},
    {"openTrailer", &K::openTrailer, "Open / close the trailer covers", 6, R::Single, -1},
}};

// The rows' group numbers, 0 to 6, index this list, so reordering the headings would move controls
// under the wrong one.
const std::array<const char*, kBindingGroupCount> kGroups = {
    "Vehicle", "Truck", "Crane", "Tutning Off the Crane", "Crane Lift (Supports)", "Crane Lift (Up Down)", "Trailer"};

// Keys the game reads for itself, whatever the bindings say.
const std::pair<KeyCode, const char*> kReserved[] = {
    {KeyCode::UpArrow, "driving"},    {KeyCode::DownArrow, "driving"}, {KeyCode::LeftArrow, "driving"},
    {KeyCode::RightArrow, "driving"}, {KeyCode::W, "driving"},         {KeyCode::A, "driving"},
    {KeyCode::S, "driving"},          {KeyCode::D, "driving"},         {KeyCode::Escape, "the pause menu"},
    {KeyCode::F1, "the help overlay"}, {KeyCode::F11, "full screen"},  {KeyCode::F12, "screenshots"},
    {KeyCode::JoystickButton6, "the pause menu"},
};

}  // namespace

const std::array<BindingInfo, kBindingCount>& bindingTable() { return kTable; }
const std::array<const char*, kBindingGroupCount>& bindingGroups() { return kGroups; }

// The match is exact, so a field has to be given with the table's own spelling, such as
// "headlinghts". An unknown name gives -1, which bindingConflict accepts and answers with no
// conflict.
int bindingIndex(std::string_view field) {
  for (int i = 0; i < kBindingCount; ++i)
    if (field == kTable[static_cast<size_t>(i)].field) return i;
  return -1;
}

// Tries the digits first, then the table of captions, and falls back on keyName for the rest. The
// digit step counts from Alpha0, so it relies on the ten digit codes being consecutive: Alpha7 is
// 7 past Alpha0 and gives "7".
std::string keyCap(KeyCode k) {
  if (k == KeyCode::None) return "-";
  if (k >= KeyCode::Alpha0 && k <= KeyCode::Alpha9)
    return std::string(1, static_cast<char>('0' + (static_cast<int>(k) - static_cast<int>(KeyCode::Alpha0))));
  static const std::pair<KeyCode, const char*> kCaps[] = {
      {KeyCode::Period, "."},        {KeyCode::Comma, ","},         {KeyCode::Minus, "-"},
      {KeyCode::Equals, "="},        {KeyCode::Slash, "/"},         {KeyCode::Semicolon, ";"},
      {KeyCode::Quote, "'"},         {KeyCode::LeftBracket, "["},   {KeyCode::RightBracket, "]"},
      {KeyCode::Backslash, "\\"},   {KeyCode::Backquote, "`"},     {KeyCode::Return, "Enter"},
      {KeyCode::LeftAlt, "Left Alt"}, {KeyCode::LeftShift, "Left Shift"}, {KeyCode::RightShift, "Right Shift"},
      {KeyCode::LeftControl, "Left Ctrl"}, {KeyCode::RightControl, "Right Ctrl"}, {KeyCode::RightAlt, "Right Alt"},
      {KeyCode::PageUp, "Page Up"},  {KeyCode::PageDown, "Page Down"}, {KeyCode::UpArrow, "Up"},
      {KeyCode::DownArrow, "Down"},  {KeyCode::LeftArrow, "Left"},  {KeyCode::RightArrow, "Right"},
      {KeyCode::JoystickButton0, "Pad A"}, {KeyCode::JoystickButton1, "Pad B"},
      {KeyCode::JoystickButton2, "Pad X"}, {KeyCode::JoystickButton3, "Pad Y"},
      {KeyCode::JoystickButton4, "Pad Back"}, {KeyCode::JoystickButton5, "Pad Guide"},
      {KeyCode::JoystickButton6, "Pad Start"}, {KeyCode::JoystickButton7, "Left stick click"},
      {KeyCode::JoystickButton8, "Right stick click"}, {KeyCode::JoystickButton9, "Left shoulder"},
      {KeyCode::JoystickButton10, "Right shoulder"}, {KeyCode::JoystickButton11, "D-pad up"},
      {KeyCode::JoystickButton12, "D-pad down"}, {KeyCode::JoystickButton13, "D-pad left"},
      {KeyCode::JoystickButton14, "D-pad right"}, {KeyCode::PadLeftStickLeft, "Left stick left"},
      {KeyCode::PadLeftStickRight, "Left stick right"}, {KeyCode::PadLeftStickUp, "Left stick up"},
      {KeyCode::PadLeftStickDown, "Left stick down"}, {KeyCode::PadRightStickLeft, "Right stick left"},
      {KeyCode::PadRightStickRight, "Right stick right"}, {KeyCode::PadRightStickUp, "Right stick up"},
      {KeyCode::PadRightStickDown, "Right stick down"}, {KeyCode::PadLeftTrigger, "Left trigger"},
      {KeyCode::PadRightTrigger, "Right trigger"},
  };
  // A plain search in list order is enough for so short a list, and a key without an entry simply
  // drops through to keyName.
  for (const auto& [code, cap] : kCaps)
    if (code == k) return cap;
  return std::string(keyName(k));
}

// Returns what the key is used for, worded to follow "is kept for", or null when the key is free.
const char* reservedKeyUse(KeyCode k) {
  for (const auto& [code, what] : kReserved)
    if (code == k) return what;
  return nullptr;
}

// Checks key k for row i against the reserved keys, the mouse and then the other rows, and returns
// the first objection found. With several clashes only the earliest row in the table is named.
std::string bindingConflict(const KeyController& keys, int i, KeyCode k) {
  // Clearing a binding to None is allowed for any row, however many others are also None.
  if (i < 0 || i >= kBindingCount || k == KeyCode::None) return "";
  const BindingInfo& mine = kTable[static_cast<size_t>(i)];
  // This and the mouse test come before the test for Unused rows, so even a control without effect
  // cannot take W or a mouse button.
  if (const char* what = reservedKeyUse(k)) return keyCap(k) + " is kept for " + what;
  if (isMouseKey(k)) return "mouse buttons work the on-screen controls";
  if (mine.role == R::Unused) return "";
  for (int j = 0; j < kBindingCount; ++j) {
    const BindingInfo& other = kTable[static_cast<size_t>(j)];
    // Skipping row i itself lets a control be given the key it already has. Unused rows do not
    // block a key, since pressing it does nothing for them.
    if (j == i || other.role == R::Unused || keys.*other.member != k) continue;
    // Directions may share a key when their hold keys differ, because the hold key tells them
    // apart: "Telescope out" (hold row 14) and "Rope out" (hold row 17) can both use one key.
    // "Telescope out" and "Telescope in" share row 14 and so clash, and a Direction still clashes
    // with a Single or Enable row.
    if (mine.role == R::Direction && other.role == R::Direction && mine.enable != other.enable) continue;
    return keyCap(k) + " is already " + other.name;
  }
  return "";
}

}  // namespace og
