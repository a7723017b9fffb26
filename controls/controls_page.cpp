/*
 * Runs the key rebinding page over a list of key sources, the crane's bindings and machines' own,
 * joined into one numbering of bindings and groups. Listen turns a row into such an index, update
 * waits for a raw key press, and take passes the key to the owner's bind, where a returned reason
 * keeps the page waiting. Changes to the group, the message or the awaited binding show only once
 * refresh has run.
 */
#include "controls/controls_page.h"

#include <algorithm>

#include "controls/machine_keys.h"
#include "controls/player_bindings.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace og {

namespace {
constexpr const char* kIdle = "Tap an action, then press its new key.";
}

void ControlsPage::onEnable() {
  if (Input* in = engine().input) in->setKeysCaptured(true);
  listening_ = -1;
  message_ = kIdle;
  refresh();
}

void ControlsPage::onDisable() {
  if (Input* in = engine().input) in->setKeysCaptured(false);
  listening_ = -1;
}

void ControlsPage::onDestroy() {
  if (Input* in = engine().input) in->setKeysCaptured(false);
}

// Key capture is not set here: it begins in onEnable and ends in onDisable, which follow the
// object's active state.
void ControlsPage::Open() {
  if (SceneObject* r = returnTo.get()) r->setActive(false);
  object().setActive(true);
}

void ControlsPage::Close() {
  object().setActive(false);
  if (SceneObject* r = returnTo.get()) r->setActive(true);
}

// A set machine replaces everything else; otherwise the crane comes first, then the machines in
// list order, with empty references skipped. This order fixes the page's numbering. The list is
// rebuilt on each call, so a reference that becomes empty shifts the indices after it.
std::vector<ControlsPage::Source> ControlsPage::sources() const {
  if (MachineKeys* m = machine.get()) return {{nullptr, m}};
  std::vector<Source> out;
  if (const PlayerBindings* b = bindings.get()) out.push_back({b, nullptr});
  for (const Ref<MachineKeys>& r : machines)
    if (MachineKeys* m = r.get()) out.push_back({nullptr, m});
  return out;
}

namespace {

// A null machine stands for the crane's fixed table. A machine with no bindings still counts as
// one group, and groupAt, groupCount and groupOf must share this count or their offsets drift
// apart.
int groupsOf(const MachineKeys* m) { return m ? std::max(1, static_cast<int>(m->groups().size())) : kBindingGroupCount; }
int countOf(const MachineKeys* m) { return m ? m->count() : kBindingCount; }

}  // namespace

// Takes off each source's count until the index falls inside one. With the crane's 49 bindings
// first, page index 52 becomes 52 - 49 = 3 in the next source. Past the end the local index is -1,
// which callers test before using the source.
std::pair<ControlsPage::Source, int> ControlsPage::bindingAt(int i) const {
  for (const Source& src : sources()) {
    if (i < countOf(src.machine)) return {src, i};
    i -= countOf(src.machine);
  }
  return {{}, -1};
}

std::pair<ControlsPage::Source, int> ControlsPage::groupAt(int g) const {
  for (const Source& src : sources()) {
    if (g < groupsOf(src.machine)) return {src, g};
    g -= groupsOf(src.machine);
  }
  return {{}, -1};
}

int ControlsPage::groupCount() const {
  int n = 0;
  for (const Source& src : sources()) n += groupsOf(src.machine);
  return std::max(1, n);
}

std::string ControlsPage::groupName(int g) const {
  const auto [src, local] = groupAt(g);
  if (local < 0) return "";
  std::string name;
  if (const MachineKeys* m = src.machine) {
    const auto gs = m->groups();
    name = local < static_cast<int>(gs.size()) ? gs[static_cast<size_t>(local)] : std::string();
  } else {
    name = bindingGroups()[static_cast<size_t>(local)];
  }
  // Several machines' groups in turn: say whose.
  if (sources().size() < 2) return name;
  const std::string who = src.machine ? src.machine->title : "Crane truck";
  return who.empty() ? name : who + " - " + name;
}

// A machine's group is numbered by its place in groups(), plus the groups of the sources before
// it: the second group of a machine right after the crane is 7 + 1 = 8.
int ControlsPage::groupOf(int i) const {
  int offset = 0;
  for (const Source& src : sources()) {
    if (i < countOf(src.machine)) {
      if (const MachineKeys* m = src.machine) {
        const auto gs = m->groups();
        const auto at = std::find(gs.begin(), gs.end(), m->bindings[static_cast<size_t>(i)].group);
        return offset + static_cast<int>(at - gs.begin());
      }
      return offset + bindingTable()[static_cast<size_t>(i)].group;
    }
    i -= countOf(src.machine);
    offset += groupsOf(src.machine);
  }
  return -1;
}

int ControlsPage::bindingCount() const {
  int n = 0;
  for (const Source& src : sources()) n += countOf(src.machine);
  return n;
}

std::string ControlsPage::bindingName(int i) const {
  const auto [src, local] = bindingAt(i);
  if (local < 0) return "";
  if (const MachineKeys* m = src.machine) return m->bindings[static_cast<size_t>(local)].name;
  return bindingTable()[static_cast<size_t>(local)].name;
}

std::string ControlsPage::bindingKey(int i) const {
  const auto [src, local] = bindingAt(i);
  if (local < 0) return "-";
  if (const MachineKeys* m = src.machine) return keyCap(m->key(local));
  const KeyController* k = src.crane ? src.crane->keyControllerScript.get() : nullptr;
  return k ? keyCap(k->*bindingTable()[static_cast<size_t>(local)].member) : "-";
}

void ControlsPage::NextGroup() {
  group = (group + 1) % groupCount();
  listening_ = -1;
  message_ = kIdle;
  refresh();
}

void ControlsPage::PreviousGroup() {
  // Adding the count first keeps the left side of % from going negative: from group 0 of 7, (0 + 7
  // - 1) % 7 = 6.
  group = (group + groupCount() - 1) % groupCount();
  listening_ = -1;
  message_ = kIdle;
  refresh();
}

// Bindings of one group need not be adjacent, so matches are counted across the whole list: row 2
// is the third binding in the group shown. A result of -1 marks a spare row, which refresh hides.
int ControlsPage::rowBinding(int row) const {
  if (row < 0) return -1;
  int n = 0;
  for (int i = 0; i < bindingCount(); ++i) {
    if (groupOf(i) != group) continue;
    if (n++ == row) return i;
  }
  return -1;
}

void ControlsPage::Listen(int row) {
  const int i = rowBinding(row);
  if (i < 0) return;
  listening_ = i;
  message_ = "Press the new key for " + bindingName(i) + " (Escape: keep it)";
  refresh();
}

void ControlsPage::ResetToDefaults() {
  for (const Source& src : sources()) {
    if (src.machine) src.machine->ResetToDefaults();
    else if (PlayerBindings* b = bindings.get()) b->ResetToDefaults();
  }
  listening_ = -1;
  message_ = "Every key is back to the default.";
  refresh();
}

void ControlsPage::take(KeyCode k) {
  const auto [src, local] = bindingAt(listening_);
  MachineKeys* m = src.machine;
  // Source holds the crane's bindings as const, so the object to change is fetched from the
  // bindings reference instead.
  PlayerBindings* b = m ? nullptr : bindings.get();
  if (local < 0 || (!m && !b)) return;
  const std::string name = bindingName(listening_);
  if (isPadKey(k)) {
    message_ = "The controller keeps its own layout (F1 shows it); press a key.";
  } else if (std::string why = m ? m->bind(local, k) : b->bind(local, k); !why.empty()) {
    message_ = why + ": press another key for " + name + ".";
  } else {
    message_ = name + " is now " + keyCap(k) + ".";
    // Cleared only on success; after a refusal or a controller key it stays set, so the next press
    // is tried for the same action.
    listening_ = -1;
  }
  refresh();
}

void ControlsPage::update() {
  const Input* in = engine().input;
  if (!in) return;
  const bool back = in->rawKeyDown(KeyCode::Escape) || in->rawKeyDown(KeyCode::JoystickButton1);
  if (listening_ >= 0) {
    if (back) {
      listening_ = -1;
      message_ = kIdle;
      refresh();
      return;
    }
    // The scan ends at the first match, so when two keys go down in one frame the lower code wins.
    // Mouse keys are skipped, so a click on the page is not taken as the new key.
    for (int c = 1; c < kKeyCodeCount; ++c) {
      const auto k = static_cast<KeyCode>(c);
      if (isMouseKey(k) || !in->rawKeyDown(k)) continue;
      take(k);
      return;
    }
  } else if (back) {
    Close();
  }
}

void ControlsPage::refresh() {
  // The group may lie past the end once the sources have changed, so it falls back to the first.
  if (group < 0 || group >= groupCount()) group = 0;
  if (Text* t = groupTitle.get())
    t->text = (sources().size() < 2 ? "Controls: " : "") + groupName(group) + "  (" + std::to_string(group + 1) + " / " +
              std::to_string(groupCount()) + ")";
  if (Text* t = status.get()) t->text = message_;
  // Runs to the end of the longer list, as rows and rowLabels may differ in length; each is
  // checked before it is indexed.
  for (size_t row = 0; row < rows.size() || row < rowLabels.size(); ++row) {
    const int i = rowBinding(static_cast<int>(row));
    if (row < rows.size())
      if (SceneObject* o = rows[row].get()) o->setActive(i >= 0);
    if (i < 0 || row >= rowLabels.size()) continue;
    Text* t = rowLabels[row].get();
    if (!t) continue;
    t->text = bindingName(i) + ":  " + (i == listening_ ? std::string("press a key") : bindingKey(i));
  }
}

}  // namespace og
