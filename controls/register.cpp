#include "controls/register.h"

#include "controls/controls_help.h"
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
      .op("Toggle", &ControlsHelp::Toggle);
}

}  // namespace

void registerControlsComponents(Registry& r) {
  addKeyController(r);
  addHelp(r);
}

}  // namespace og
