#pragma once
// The key bindings of a machine whose keys sit on its own components (the backhoe's arms): each
// binding names the key fields it sets, on which objects and components, so that the controls
// page can rebind them and the help overlay list them like the crane's. The player's choices are
// stored under keys::keyBinding(id) and written into those fields when the scene wakes; the
// fields' scene values are the defaults a reset brings back.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace og {

class MachineKeys : public Component {
 public:
  /// One key field of one component: {"target": "/Backhoe/Loader", "type": "FrontArrow", "field": "KeyFOR1"}.
  /// The target is a path looked up when the scene wakes, so the same bindings also serve a
  /// scene without the machine (the entry menu), where they only store the player's keys.
  struct Slot {
    std::string target;
    std::string type;
    std::string field;
    template <class V>
    static void fields(V& v) {
      v("target", &Slot::target);
      v("type", &Slot::type);
      v("field", &Slot::field);
    }
  };
  /// One binding as the player sees it. Every slot takes its key; the first one's scene value
  /// is the default. `enable` names the binding held with this one (a chord's direction);
  /// a binding that others name is an enabling key.
  struct Binding {
    std::string id;     ///< stored under keys::keyBinding(id); unique in the game
    std::string name;   ///< in plain words ("Arm down")
    std::string group;  ///< the controls page's group
    std::string enable;
    std::vector<Slot> slots;
    /// The default where the machine is not in the scene (the entry menu's controls page); it
    /// must name the key its slots hold where the machine is.
    KeyCode key = KeyCode::None;
    template <class V>
    static void fields(V& v) {
      v("id", &Binding::id);
      v("name", &Binding::name);
      v("group", &Binding::group);
      v("enable", &Binding::enable);
      v("slots", &Binding::slots);
      v("key", &Binding::key);
    }
  };
  /// The machine's name, for a page that shows several machines' keys.
  std::string title;
  std::vector<Binding> bindings;

  void awake() override;

  int count() const { return static_cast<int>(bindings.size()); }
  /// The groups in the order they first appear.
  std::vector<std::string> groups() const;
  /// The key binding `i` has now.
  KeyCode key(int i) const;
  /// The key binding `i` has without the player's choice.
  KeyCode defaultKey(int i) const;
  /// Why binding `i` may not take `k` (a key the game keeps, or one another binding uses), or "".
  std::string conflict(int i, KeyCode k) const;
  /// Binds `k` to binding `i` and stores it; refused (returns the reason) on a conflict.
  std::string bind(int i, KeyCode k);
  /// Every binding back to the scene's; the stored ones are removed.
  void ResetToDefaults();
  /// The help overlay's lines, group by group.
  std::string describe() const;

 private:
  void write(int i, KeyCode k);
  int indexOf(const std::string& id) const;
  std::vector<KeyCode> defaults_;
  std::vector<KeyCode> current_;
};

}  // namespace og
