/*
 * Describes the controls components to the content registry: which fields can be set by name,
 * which operations can be called and which settings are refused. Each helper adds one type, and
 * the public function runs them all. A check returns an empty string to accept a component or a
 * message saying what is wrong. The field lists matter beyond loading, because sceneUsesKey walks
 * them to find the keys a scene already uses.
 */
#include "controls/register.h"

#include <algorithm>
#include <string>

#include "controls/controls_help.h"
#include "controls/controls_page.h"
#include "controls/player_bindings.h"
#include "controls/key_controller.h"
#include "controls/machine_keys.h"
#include "controls/touch_pedals.h"
#include "platform/content/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace og {

namespace {

void addKeyController(Registry& r) {
  auto t = r.add<KeyController>("KeyController");
  // The names and members come from KeyController::bindings itself, so a binding listed there is
  // registered without a second list to keep in step here.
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
      .field("machineKeys", &ControlsHelp::machineKeys)
      .op("Toggle", &ControlsHelp::Toggle);
}

void addPlayerBindings(Registry& r) {
  r.add<PlayerBindings>("PlayerBindings")
      .field("keyControllerScript", &PlayerBindings::keyControllerScript, Required)
      .field("gamepad", &PlayerBindings::gamepad)
      .op("ResetToDefaults", &PlayerBindings::ResetToDefaults);
}

void addPage(Registry& r) {
  // None of bindings, machine and machines is required by itself, since a page may show either
  // kind of keys; the check at the end only insists on at least one of them.
  r.add<ControlsPage>("ControlsPage")
      .field("bindings", &ControlsPage::bindings)
      .field("machine", &ControlsPage::machine)
      .field("machines", &ControlsPage::machines)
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
      .op("ResetToDefaults", &ControlsPage::ResetToDefaults)
      .check([](const ControlsPage& p) { return p.bindings || p.machine || !p.machines.empty() ? "" : "needs bindings or a machine's keys"; });
}

void addMachineKeys(Registry& r) {
  r.add<MachineKeys>("MachineKeys")
      .field("title", &MachineKeys::title)
      .field("bindings", &MachineKeys::bindings)
      .op("ResetToDefaults", &MachineKeys::ResetToDefaults)
      .check([](const MachineKeys& m) {
        // Stops at the first problem, so a component with several shows them one at a time as they
        // are corrected.
        for (size_t i = 0; i < m.bindings.size(); ++i) {
          const MachineKeys::Binding& b = m.bindings[i];
          // The id forms the storage name, and the first slot supplies the default key, so a
          // binding cannot do without either.
          if (b.id.empty() || b.slots.empty()) return "binding " + std::to_string(i) + " needs an id and a key field";
          // Comparing with earlier bindings alone covers each pair once: for the ids a, b, a the
          // clash shows at i = 2, j = 0.
          for (size_t j = 0; j < i; ++j)
            if (m.bindings[j].id == b.id) return "two bindings are called \"" + b.id + "\"";
          // The whole list is searched, so a direction may stand before or after its enabling key.
          // An empty name means the binding is pressed alone.
          if (!b.enable.empty() &&
              std::none_of(m.bindings.begin(), m.bindings.end(), [&](const MachineKeys::Binding& o) { return o.id == b.enable; }))
            return "binding \"" + b.id + "\" is held with \"" + b.enable + "\", which is none of them";
        }
        // Spelled as a std::string because the lambda's return type is deduced, and a bare literal
        // here would disagree with the other returns.
        return std::string();
      });
}

void addTouchPedals(Registry& r) {
  using T = TouchPedals;
  // Operations are registered in press and release pairs. The held flags are not fields, so a
  // scene cannot start with a pedal down.
  r.add<T>("TouchPedals")
      .op("gaz", &T::gaz).op("gazdur", &T::gazdur)
      .op("geri", &T::geri).op("geridur", &T::geridur)
      .op("sol", &T::sol).op("soldur", &T::soldur)
      .op("sag", &T::sag).op("sagdur", &T::sagdur);
}

}  // namespace

void registerControlsComponents(Registry& r) {
  addKeyController(r);
  addHelp(r);
  addPlayerBindings(r);
  addPage(r);
  addMachineKeys(r);
  addTouchPedals(r);
}

}  // namespace og
