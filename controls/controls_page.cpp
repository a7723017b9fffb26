#include "controls/controls_page.h"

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

void ControlsPage::NextGroup() {
  group = (group + 1) % kBindingGroupCount;
  listening_ = -1;
  message_ = kIdle;
  refresh();
}

void ControlsPage::PreviousGroup() {
  group = (group + kBindingGroupCount - 1) % kBindingGroupCount;
  listening_ = -1;
  message_ = kIdle;
  refresh();
}

int ControlsPage::rowBinding(int row) const {
  if (row < 0) return -1;
  int n = 0;
  for (int i = 0; i < kBindingCount; ++i) {
    if (bindingTable()[static_cast<size_t>(i)].group != group) continue;
    if (n++ == row) return i;
  }
  return -1;
}

void ControlsPage::Listen(int row) {
  const int i = rowBinding(row);
  if (i < 0) return;
  listening_ = i;
  message_ = std::string("Press the new key for ") + bindingTable()[static_cast<size_t>(i)].name + " (Escape: keep it)";
  refresh();
}

void ControlsPage::ResetToDefaults() {
  if (PlayerBindings* b = bindings.get()) b->ResetToDefaults();
  listening_ = -1;
  message_ = "Every key is back to the default.";
  refresh();
}

void ControlsPage::take(KeyCode k) {
  PlayerBindings* b = bindings.get();
  if (!b) return;
  const BindingInfo& info = bindingTable()[static_cast<size_t>(listening_)];
  if (isPadKey(k)) {
    message_ = "The controller keeps its own layout (F1 shows it); press a key.";
  } else if (std::string why = b->bind(listening_, k); !why.empty()) {
    message_ = why + ": press another key for " + info.name + ".";
  } else {
    message_ = std::string(info.name) + " is now " + keyCap(k) + ".";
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
  const PlayerBindings* b = bindings.get();
  const KeyController* k = b ? b->keyControllerScript.get() : nullptr;
  if (group < 0 || group >= kBindingGroupCount) group = 0;
  if (Text* t = groupTitle.get())
    t->text = "Controls: " + std::string(bindingGroups()[static_cast<size_t>(group)]) + "  (" + std::to_string(group + 1) + " / " +
              std::to_string(kBindingGroupCount) + ")";
  if (Text* t = status.get()) t->text = message_;
  for (size_t row = 0; row < rows.size() || row < rowLabels.size(); ++row) {
    const int i = rowBinding(static_cast<int>(row));
    if (row < rows.size())
      if (SceneObject* o = rows[row].get()) o->setActive(i >= 0);
    if (i < 0 || row >= rowLabels.size()) continue;
    Text* t = rowLabels[row].get();
    if (!t) continue;
    const BindingInfo& info = bindingTable()[static_cast<size_t>(i)];
    t->text = std::string(info.name) + ":  " + (i == listening_ ? std::string("press a key") : k ? keyCap(k->*info.member) : "-");
  }
}

}  // namespace og
