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

void ControlsPage::Open() {
  if (SceneObject* r = returnTo.get()) r->setActive(false);
  object().setActive(true);
}

void ControlsPage::Close() {
  object().setActive(false);
  if (SceneObject* r = returnTo.get()) r->setActive(true);
}

int ControlsPage::groupCount() const {
  if (const MachineKeys* m = machine.get()) return std::max(1, static_cast<int>(m->groups().size()));
  return kBindingGroupCount;
}

std::string ControlsPage::groupName(int g) const {
  if (const MachineKeys* m = machine.get()) {
    const auto gs = m->groups();
    return g >= 0 && g < static_cast<int>(gs.size()) ? gs[static_cast<size_t>(g)] : std::string();
  }
  return g >= 0 && g < kBindingGroupCount ? bindingGroups()[static_cast<size_t>(g)] : "";
}

int ControlsPage::groupOf(int i) const {
  if (const MachineKeys* m = machine.get()) {
    const auto gs = m->groups();
    const auto at = std::find(gs.begin(), gs.end(), m->bindings[static_cast<size_t>(i)].group);
    return static_cast<int>(at - gs.begin());
  }
  return bindingTable()[static_cast<size_t>(i)].group;
}

int ControlsPage::bindingCount() const {
  if (const MachineKeys* m = machine.get()) return m->count();
  return kBindingCount;
}

std::string ControlsPage::bindingName(int i) const {
  if (const MachineKeys* m = machine.get()) return m->bindings[static_cast<size_t>(i)].name;
  return bindingTable()[static_cast<size_t>(i)].name;
}

std::string ControlsPage::bindingKey(int i) const {
  if (const MachineKeys* m = machine.get()) return keyCap(m->key(i));
  const PlayerBindings* b = bindings.get();
  const KeyController* k = b ? b->keyControllerScript.get() : nullptr;
  return k ? keyCap(k->*bindingTable()[static_cast<size_t>(i)].member) : "-";
}

void ControlsPage::NextGroup() {
  group = (group + 1) % groupCount();
  listening_ = -1;
  message_ = kIdle;
  refresh();
}

void ControlsPage::PreviousGroup() {
  group = (group + groupCount() - 1) % groupCount();
  listening_ = -1;
  message_ = kIdle;
  refresh();
}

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
  if (MachineKeys* m = machine.get()) m->ResetToDefaults();
  else if (PlayerBindings* b = bindings.get()) b->ResetToDefaults();
  listening_ = -1;
  message_ = "Every key is back to the default.";
  refresh();
}

void ControlsPage::take(KeyCode k) {
  MachineKeys* m = machine.get();
  PlayerBindings* b = bindings.get();
  if (!m && !b) return;
  const std::string name = bindingName(listening_);
  if (isPadKey(k)) {
    message_ = "The controller keeps its own layout (F1 shows it); press a key.";
  } else if (std::string why = m ? m->bind(listening_, k) : b->bind(listening_, k); !why.empty()) {
    message_ = why + ": press another key for " + name + ".";
  } else {
    message_ = name + " is now " + keyCap(k) + ".";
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
  if (group < 0 || group >= groupCount()) group = 0;
  if (Text* t = groupTitle.get())
    t->text = "Controls: " + groupName(group) + "  (" + std::to_string(group + 1) + " / " + std::to_string(groupCount()) + ")";
  if (Text* t = status.get()) t->text = message_;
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
