#include "controls/register.h"

#include "controls/controls_help.h"
#include "controls/controls_page.h"
#include "controls/player_bindings.h"
#include "controls/key_controller.h"
#include "platform/content/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace og {

namespace {

void addKeyController(Registry& r) {
  auto t = r.add<KeyController>("KeyController");
  KeyController::bindings([&](const char* name, KeyCode KeyController::*m) { t.field(name, m); });
}

void addHelp(Registry& r) {
  r.add<ControlsHelp>("ControlsHelp")
      .field("keyControllerScript", &ControlsHelp::keyControllerScript, Required)
      .field("helpText", &ControlsHelp::helpText, Required)
      .field("background", &ControlsHelp::background)
      .field("toggleKey", &ControlsHelp::toggleKey)
      .field("visible", &ControlsHelp::visible)
      .field("text", &ControlsHelp::text)
      .op("Toggle", &ControlsHelp::Toggle);
}

void addPlayerBindings(Registry& r) {
  r.add<PlayerBindings>("PlayerBindings")
      .field("keyControllerScript", &PlayerBindings::keyControllerScript, Required)
      .field("gamepad", &PlayerBindings::gamepad)
      .op("ResetToDefaults", &PlayerBindings::ResetToDefaults);
}

void addPage(Registry& r) {
  r.add<ControlsPage>("ControlsPage")
      .field("bindings", &ControlsPage::bindings, Required)
      .field("groupTitle", &ControlsPage::groupTitle)
      .field("status", &ControlsPage::status)
      .field("rows", &ControlsPage::rows)
      .field("rowLabels", &ControlsPage::rowLabels)
      .field("returnTo", &ControlsPage::returnTo)
      .field("group", &ControlsPage::group)
      .op("Open", &ControlsPage::Open)
      .op("Close", &ControlsPage::Close)
      .op("NextGroup", &ControlsPage::NextGroup)
      .op("PreviousGroup", &ControlsPage::PreviousGroup)
      .op("Listen", &ControlsPage::Listen)
      .op("ResetToDefaults", &ControlsPage::ResetToDefaults);
}

}  // namespace

void registerControlsComponents(Registry& r) {
  addKeyController(r);
  addHelp(r);
  addPlayerBindings(r);
  addPage(r);
}

}  // namespace og
