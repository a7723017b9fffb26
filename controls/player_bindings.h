#pragma once
// The player's own key bindings. When the scene wakes, every binding the player chose (stored
// under keys::keyBinding) replaces the scene's value on the KeyController; the scene's values
// are kept as the defaults that a reset brings back. Also maps the game controller onto the
// bindings: each frame, its buttons and sticks are made to count as the keys bound to the
// actions they work (Input aliases), so a rebound action follows on the controller too.

#include <array>
#include <string>
#include <vector>

#include "controls/binding_table.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class PlayerBindings : public Component {
 public:
  Ref<KeyController> keyControllerScript;  ///< the bindings the vehicles read
  bool gamepad = true;                     ///< map the controller onto them

  /// What a controller key works, by binding field; a chord's direction brings its enabling
  /// key along. The help overlay's controller lines describe this map.
  struct PadMap {
    KeyCode pad;
    const char* field;
  };
  static const std::vector<PadMap>& padMap();

  void awake() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  /// Binds `key` to binding `i` and stores it; refused (returns the reason) on a conflict.
  std::string bind(int i, KeyCode key);
  /// Back to the scene's bindings; the stored ones are removed.
  void ResetToDefaults();
  /// The scene's value of binding `i`.
  KeyCode defaultKey(int i) const;

 private:
  void applyStored();
  void mapPad();
  std::array<KeyCode, kBindingCount> defaults_{};
  bool haveDefaults_ = false;
  std::vector<std::pair<KeyCode, KeyCode>> aliases_;  // the controller's map, rebuilt every frame
};

}  // namespace og
