/*
 * Keeps a machine's bindings in step across three places: key fields on scene components, reached
 * through the registry; current_, which the queries read; and the preference store. awake takes
 * the defaults from the scene before applying stored keys, so defaults_ never holds a player's
 * choice. bind asks conflict first, then write updates current_ and the slots, and the choice is
 * stored. awake has to run before bind, which refuses while current_ and the bindings differ in
 * size.
 */
#include "controls/machine_keys.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "controls/binding_table.h"
#include "controls/scene_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"

namespace og {

namespace {

// The component and key field a slot names, found through the registry: the machines' own
// folders are out of this one's reach.
struct SlotTarget {
  // Both pointers are set together or both stay null, so callers test only this one.
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
};

SlotTarget resolve(const Scene& scene, const Registry& registry, const MachineKeys::Slot& s) {
  SceneObject* o = scene.findPath(s.target);
  if (!o) return {};
  for (const auto& c : o->components()) {
    const TypeInfo* t = registry.typeOf(*c);
    if (!t || t->name != s.type) continue;
    if (const FieldInfo* f = t->field(s.field)) return {c.get(), f};
  }
  return {};
}

std::optional<KeyCode> readSlot(const Scene& scene, const Registry& registry, const MachineKeys::Slot& s) {
  SlotTarget t = resolve(scene, registry, s);
  if (!t.component) return std::nullopt;
  const Json j = t.field->encode(*t.component);
  if (!j.is_string()) return std::nullopt;
  return parseKeyName(j.get<std::string>());
}

// Goes through the field's decoder with the key's name, the same string form that readSlot expects
// back from encode.
void writeSlot(const Scene& scene, const Registry& registry, const MachineKeys::Slot& s, KeyCode k) {
  SlotTarget t = resolve(scene, registry, s);
  if (!t.component) return;
  DecodeContext ctx;
  t.field->decode(*t.component, Json(std::string(keyName(k))), ctx);
}

}  // namespace

void MachineKeys::awake() {
  const Registry* registry = engine().services.find<Registry>();
  // Sized before the registry check, so each binding has an entry even when there is no registry
  // and awake stops early.
  defaults_.assign(bindings.size(), KeyCode::None);
  current_ = defaults_;
  if (!registry) return;
  for (size_t i = 0; i < bindings.size(); ++i) {
    const Binding& b = bindings[i];
    // Only the first slot supplies the default, while write sets them all, so a binding's other
    // slots take on its key at the first write.
    std::optional<KeyCode> k = b.slots.empty() ? std::nullopt : readSlot(scene(), *registry, b.slots.front());
    if (!k && b.key != KeyCode::None) k = b.key;  // the machine is elsewhere: keys stored for its scene
    if (!k) {
      engine().log.line("controls", "no key field for the binding \"" + b.id + "\"");
      continue;
    }
    defaults_[i] = current_[i] = *k;
  }
  const PrefStore* prefs = engine().prefs;
  if (!prefs) return;
  for (size_t i = 0; i < bindings.size(); ++i) {
    const PrefValue* v = prefs->find(keys::keyBinding(bindings[i].id));
    if (!v) continue;
    // The number must be in range before it is used as a KeyCode; a rejected entry leaves the
    // default in place and stays in the store.
    if (v->type != PrefValue::Type::Int || v->i < 0 || v->i >= kKeyCodeCount || isMouseKey(static_cast<KeyCode>(v->i))) {
      engine().log.line("controls", "ignoring the stored key " + std::to_string(v->i) + " for " + bindings[i].id);
      continue;
    }
    write(static_cast<int>(i), static_cast<KeyCode>(v->i));
  }
}

// Groups come in order of first appearance, so reordering the bindings can renumber the groups on
// the controls page.
std::vector<std::string> MachineKeys::groups() const {
  std::vector<std::string> out;
  for (const Binding& b : bindings)
    if (std::find(out.begin(), out.end(), b.group) == out.end()) out.push_back(b.group);
  return out;
}

KeyCode MachineKeys::key(int i) const {
  return i >= 0 && i < static_cast<int>(current_.size()) ? current_[static_cast<size_t>(i)] : KeyCode::None;
}

KeyCode MachineKeys::defaultKey(int i) const {
  return i >= 0 && i < static_cast<int>(defaults_.size()) ? defaults_[static_cast<size_t>(i)] : KeyCode::None;
}

int MachineKeys::indexOf(const std::string& id) const {
  for (size_t i = 0; i < bindings.size(); ++i)
    if (bindings[i].id == id) return static_cast<int>(i);
  return -1;
}

// An empty result means the key is allowed. KeyCode::None passes at once, so a binding can be
// cleared. A bad index also gives an empty result, which is why bind checks the range itself
// first.
std::string MachineKeys::conflict(int i, KeyCode k) const {
  if (i < 0 || i >= count() || k == KeyCode::None) return "";
  if (const char* what = reservedKeyUse(k)) return keyCap(k) + " is kept for " + what;
  if (isMouseKey(k)) return "mouse buttons work the on-screen controls";
  const Binding& mine = bindings[static_cast<size_t>(i)];
  for (int j = 0; j < count(); ++j) {
    if (j == i || key(j) != k) continue;
    const Binding& other = bindings[static_cast<size_t>(j)];
    // Directions held with different enabling keys are told apart by them.
    if (!mine.enable.empty() && !other.enable.empty() && mine.enable != other.enable) continue;
    return keyCap(k) + " is already " + other.name;
  }
  const Registry* registry = engine().services.find<Registry>();
  // Marks this machine's own fields for the scene search. Clashes among them were settled in the
  // loop above, which lets directions of different chords share a key; without this, such a shared
  // key would be reported as used in the level.
  const auto own = [&](const Component& c, const std::string& field) {
    for (const Binding& b : bindings)
      for (const Slot& s : b.slots)
        if (s.field == field && registry && resolve(scene(), *registry, s).component == &c) return true;
    return false;
  };
  if (sceneUsesKey(scene(), k, own)) return keyCap(k) + " is already used in this level";
  return "";
}

std::string MachineKeys::bind(int i, KeyCode k) {
  if (i < 0 || i >= count() || static_cast<int>(current_.size()) != count()) return "no bindings here";
  if (std::string why = conflict(i, k); !why.empty()) return why;
  write(i, k);
  if (PrefStore* prefs = engine().prefs) {
    const std::string stored = keys::keyBinding(bindings[static_cast<size_t>(i)].id);
    if (k == defaults_[static_cast<size_t>(i)]) prefs->deleteKey(stored);  // the scene's own key: follow the scene
    else prefs->setInt(stored, static_cast<int>(k));
  }
  return "";
}

// Deleting the stored entry, instead of storing the default, lets a later load follow whatever key
// the scene then has.
void MachineKeys::ResetToDefaults() {
  PrefStore* prefs = engine().prefs;
  for (int i = 0; i < count() && i < static_cast<int>(defaults_.size()); ++i) {
    write(i, defaults_[static_cast<size_t>(i)]);
    if (prefs) prefs->deleteKey(keys::keyBinding(bindings[static_cast<size_t>(i)].id));
  }
}

void MachineKeys::write(int i, KeyCode k) {
  if (i < 0 || i >= static_cast<int>(current_.size())) return;
  // Recorded before the slots are tried, so key and describe give the new key even when no slot
  // can be found, as when the machine is in another scene.
  current_[static_cast<size_t>(i)] = k;
  const Registry* registry = engine().services.find<Registry>();
  if (!registry) return;
  for (const Slot& s : bindings[static_cast<size_t>(i)].slots) writeSlot(scene(), *registry, s, k);
}

std::string MachineKeys::describe() const {
  std::string s;
  for (const std::string& g : groups()) {
    std::string title = g;
    // toupper is undefined for negative values other than EOF, which a signed char can hold, hence
    // the cast to unsigned char.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    s += title + "\n";
    for (int i = 0; i < count(); ++i) {
      const Binding& b = bindings[static_cast<size_t>(i)];
      if (b.group != g) continue;
      // An enable that matches no id gives -1 and no prefix. With enabling key Q and own key W the
      // line ends in "Q + W".
      const int en = indexOf(b.enable);
      s += b.name + ": " + (en >= 0 ? keyCap(key(en)) + " + " : std::string()) + keyCap(key(i)) + "\n";
    }
  }
  return s;
}

}  // namespace og
