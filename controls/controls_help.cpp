/*
 * Builds the help overlay's text and shows or hides it together with its background. update polls
 * the toggle key and calls Toggle, which flips visible and hands over to apply; start calls apply
 * too, so the scene's initial setting takes effect. Text is written only when showing, so a key
 * rebound while the overlay is open appears after it has been hidden and shown again.
 */
#include "controls/controls_help.h"

#include <array>
#include <string>
#include <utility>

#include "controls/binding_table.h"
#include "controls/key_controller.h"
#include "controls/machine_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace og {

namespace {

std::string key(KeyCode k) { return keyCap(k); }
// One enabling key serves both directions of a motion.
std::string chord(KeyCode enable, KeyCode a, KeyCode b) { return "hold " + key(enable) + ", then " + key(a) + " / " + key(b); }

}  // namespace

// Lines built with key or chord follow the bindings; the drive and steer line and the whole
// CONTROLLER section are fixed text, to be edited by hand if those controls change. A chord
// enabled by Q with directions W and E reads "hold Q, then W / E".
std::string ControlsHelp::describe(const KeyController& k) {
  std::string s;
  auto line = [&s](const std::string& what, const std::string& keys) { s += what + ": " + keys + "\n"; };
  s += "DRIVING\n";
  line("Drive / steer", "arrows or W A S D");
  line("Handbrake", key(k.handBrake));
  line("Horn", key(k.beepSound));
  line("Headlights", key(k.headlinghts));
  line("Indicators", key(k.turning));
  line("Outside / cab camera", key(k.cameraCraneA_B));
  line("Hold to free the mouse", key(k.cameraOnMouse));
  line("Truck body up / down", key(k.uPTruckLift) + " / " + key(k.downTruckLift));
  line("Trailer couple / covers", key(k.joinTrailer) + " / " + key(k.openTrailer));
  s += "CRANE\n";
  line("Crane work mode", key(k.onOffCrane));
  line("Release / stow hook", key(k.onOffHook));
  line("Slew left / right", key(k.rotationCraneLeft) + " / " + key(k.rotationCraneRight));
  line("Boom up / down", key(k.arrowUp) + " / " + key(k.arrowDown));
  line("Telescope out / in", chord(k.arrow_AB, k.arrowForward_A, k.arrowBack_B));
  line("Rope longer / shorter", chord(k.hook_AB, k.hookUp_A, k.hookDown_B));
  line("Attach / release load", key(k.cargoCapture));
  s += "OUTRIGGERS\n";
  // Each row holds two chords, enabling key first: entries 0 to 2 work the beam, 3 to 5 the jack.
  // KeyController declares the enabling key last, so copying its order here would print a
  // direction as the key to hold.
  const std::pair<const char*, std::array<KeyCode, 6>> corners[] = {
      {"Front left", {k.supportsFL_AB, k.supportsFL_A, k.supportsFL_B, k.supportsLiftFL_AB, k.supportsLiftFL_A, k.supportsLiftFL_B}},
      {"Front right", {k.supportsFR_AB, k.supportsFR_A, k.supportsFR_B, k.supportsLiftFR_AB, k.supportsLiftFR_A, k.supportsLiftFR_B}},
      {"Back left", {k.supportsBL_AB, k.supportsBL_A, k.supportsBL_B, k.supportsLiftBL_AB, k.supportsLiftBL_A, k.supportsLiftBL_B}},
      {"Back right", {k.supportsBR_AB, k.supportsBR_A, k.supportsBR_B, k.supportsLiftBR_AB, k.supportsLiftBR_A, k.supportsLiftBR_B}},
  };
  for (const auto& [name, c] : corners) {
    line(std::string(name) + " beam out / in", chord(c[0], c[1], c[2]));
    line(std::string(name) + " jack down / up", chord(c[3], c[4], c[5]));
  }
  s += "CONTROLLER\n";
  line("Steer / throttle / brake", "left stick or D-pad, right / left trigger");
  line("Handbrake / horn", "Pad A / Pad B");
  line("Crane work mode / hook", "Pad Y / Pad X");
  line("Slew and boom / telescope", "right stick / left stick (work mode)");
  line("Rope out / in", "right / left shoulder");
  line("Load and trailer / headlights", "right / left stick click");
  line("Camera / pause / menus", "Pad Back / Pad Start / D-pad and Pad A");
  return s;
}

void ControlsHelp::start() { apply(); }

void ControlsHelp::Toggle() {
  visible = !visible;
  apply();
}

// The text has a fixed precedence: machineKeys with text as its heading, then text alone, then the
// KeyController's bindings. When none is set, the label keeps what it had.
void ControlsHelp::apply() {
  if (Text* t = helpText.get()) {
    if (visible && machineKeys) t->text = text + machineKeys->describe();
    else if (visible && !text.empty()) t->text = text;
    else if (visible && keyControllerScript) t->text = describe(*keyControllerScript);
    t->setEnabled(visible);
  }
  if (Image* b = background.get()) b->setEnabled(visible);
}

void ControlsHelp::update() {
  const Input* in = engine().input;
  if (in && toggleKey != KeyCode::None && in->getKeyDown(toggleKey)) Toggle();
}

}  // namespace og
