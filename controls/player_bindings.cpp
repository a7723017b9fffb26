/*
 * Keeps the KeyController's fields, the stored choices and the controller's aliases in agreement.
 * On waking it copies the scene's keys as defaults, lays the stored keys over them and builds the
 * first alias list. Rebinding and resetting write the fields and the store together, while the
 * alias list is rebuilt from the fields on every update, so a changed key reaches the controller
 * without being announced.
 */
#include "controls/player_bindings.h"

#include "controls/scene_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"

namespace og {

// One control may stand in several rows: JoystickButton8 gives one alias for cargoCapture and
// another for joinTrailer. mapPad pairs these rows with cached indices by position, so the list
// must stay fixed once built.
const std::vector<PlayerBindings::PadMap>& PlayerBindings::padMap() {
  // Driving on the left stick and triggers (the input axes), crane work on the right stick, the
  // left stick's y and the shoulders once Y has switched work mode on.
  static const std::vector<PadMap> kMap = {
      {KeyCode::JoystickButton0, "handBrake"},
      {KeyCode::JoystickButton1, "beepSound"},
      {KeyCode::JoystickButton2, "onOffHook"},
      {KeyCode::JoystickButton3, "onOffCrane"},
      {KeyCode::JoystickButton4, "cameraCraneA_B"},
      {KeyCode::JoystickButton7, "headlinghts"},
      {KeyCode::JoystickButton8, "cargoCapture"},
      {KeyCode::JoystickButton8, "joinTrailer"},
      {KeyCode::PadRightStickLeft, "rotationCraneLeft"},
      {KeyCode::PadRightStickRight, "rotationCraneRight"},
      {KeyCode::PadRightStickUp, "arrowUp"},
      {KeyCode::PadRightStickDown, "arrowDown"},
      {KeyCode::PadLeftStickUp, "arrowForward_A"},
      {KeyCode::PadLeftStickDown, "arrowBack_B"},
      {KeyCode::JoystickButton10, "hookUp_A"},
      {KeyCode::JoystickButton9, "hookDown_B"},
  };
  return kMap;
}

void PlayerBindings::awake() {
  KeyController* k = keyControllerScript.get();
  if (!k) return;
  // The copy has to come before applyStored, which overwrites the same fields; the other way
  // round, a reset would bring back the player's choice instead of the scene's key.
  for (size_t i = 0; i < bindingTable().size(); ++i) defaults_[i] = k->*bindingTable()[i].member;
  haveDefaults_ = true;
  applyStored();
  mapPad();
}

void PlayerBindings::applyStored() {
  KeyController* k = keyControllerScript.get();
  const PrefStore* prefs = engine().prefs;
  if (!k || !prefs) return;
  for (const BindingInfo& b : bindingTable()) {
    const PrefValue* v = prefs->find(keys::keyBinding(b.field));
    if (!v) continue;
    // Stored by an older or newer build, or edited by hand: keep the scene's key.
    if (v->type != PrefValue::Type::Int || v->i < 0 || v->i >= kKeyCodeCount || isMouseKey(static_cast<KeyCode>(v->i))) {
      engine().log.line("controls", "ignoring the stored key " + std::to_string(v->i) + " for " + b.field);
      continue;
    }
    k->*b.member = static_cast<KeyCode>(v->i);
  }
}

// All refusals come before the first write, so a rejected key leaves both the field and the store
// as they were. An empty string means the key was taken.
std::string PlayerBindings::bind(int i, KeyCode key) {
  KeyController* k = keyControllerScript.get();
  if (!k || i < 0 || i >= kBindingCount) return "no bindings here";
  if (std::string why = bindingConflict(*k, i, key); !why.empty()) return why;
  const BindingInfo& b = bindingTable()[static_cast<size_t>(i)];
  // The empty owner function exempts no field, so a match on any key field sceneUsesKey looks at
  // refuses the key. That search skips KeyControllers, whose own clashes bindingConflict has to
  // catch. A binding with the Unused role is not held to the scene's keys.
  if (b.role != BindingRole::Unused && sceneUsesKey(scene(), key, {})) return keyCap(key) + " is already used in this level";
  k->*b.member = key;
  if (PrefStore* prefs = engine().prefs) {
    // Until awake has found a KeyController, defaults_ holds only its initial values, so comparing
    // with them would mean nothing; the key is then stored as it is.
    if (haveDefaults_ && key == defaults_[static_cast<size_t>(i)])
      prefs->deleteKey(keys::keyBinding(b.field));  // the scene's own key again: follow the scene
    else
      prefs->setInt(keys::keyBinding(b.field), static_cast<int>(key));
  }
  return "";
}

void PlayerBindings::ResetToDefaults() {
  KeyController* k = keyControllerScript.get();
  PrefStore* prefs = engine().prefs;
  for (size_t i = 0; i < bindingTable().size(); ++i) {
    const BindingInfo& b = bindingTable()[i];
    // Fields go back only if defaults were captured, but the stored choices are deleted even when
    // there is no KeyController to restore.
    if (k && haveDefaults_) k->*b.member = defaults_[i];
    if (prefs) prefs->deleteKey(keys::keyBinding(b.field));
  }
}

KeyCode PlayerBindings::defaultKey(int i) const {
  return haveDefaults_ && i >= 0 && i < kBindingCount ? defaults_[static_cast<size_t>(i)] : KeyCode::None;
}

void PlayerBindings::update() { mapPad(); }

void PlayerBindings::mapPad() {
  Input* in = engine().input;
  const KeyController* k = keyControllerScript.get();
  if (!in) return;
  // Built every frame into the same buffer, and handed over only when it says something new.
  std::vector<std::pair<KeyCode, KeyCode>>& aliases = aliases_;
  aliases.clear();
  // With the controller switched off or no KeyController the list stays empty, and handing that
  // over below withdraws the aliases set before.
  if (gamepad && k) {
    // The table's names are looked up once, not by text every frame.
    static const std::vector<int> kIndex = [] {
      // Entry n belongs to row n of padMap(). A name that bindingIndex does not find gives a
      // negative index, which the loop below skips.
      std::vector<int> index;
      for (const PadMap& m : padMap()) index.push_back(bindingIndex(m.field));
      return index;
    }();
    for (size_t n = 0; n < padMap().size(); ++n) {
      const PadMap& m = padMap()[n];
      const int i = kIndex[n];
      if (i < 0) continue;
      const BindingInfo& b = bindingTable()[static_cast<size_t>(i)];
      if (KeyCode key = k->*b.member; key != KeyCode::None) aliases.emplace_back(m.pad, key);
      // A chord needs two aliases from one control: if arrowUp is on key A and its enabling
      // binding on key B, pushing the right stick up counts as A and B together.
      if (b.enable >= 0)
        if (KeyCode en = k->*bindingTable()[static_cast<size_t>(b.enable)].member; en != KeyCode::None)
          aliases.emplace_back(m.pad, en);
    }
  }
  if (in->aliases() != aliases) in->setAliases(aliases);
}

void PlayerBindings::onDisable() {
  // The Input outlives this component's turn, so the aliases must be withdrawn here or the
  // controller would go on pressing keys for it.
  if (Input* in = engine().input) in->setAliases({});
}

void PlayerBindings::onDestroy() { onDisable(); }

}  // namespace og
