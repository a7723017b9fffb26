#pragma once
// The in-game help overlay: a key (F1 by default) shows or hides a text listing what every
// binding of the level's KeyController does, read from the bindings themselves.

#include <string>

#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace og {

class KeyController;
class MachineKeys;
class Text;
class Image;

class ControlsHelp : public Component {
 public:
  Ref<KeyController> keyControllerScript;  ///< bindings to list
  Ref<Text> helpText;                      ///< where the list is written
  Ref<Image> background;                   ///< shown with the text (may be empty)
  KeyCode toggleKey = KeyCode::F1;         ///< shows or hides the overlay
  bool visible = false;                    ///< shown at start
  /// Shown instead of the bindings when set: machines whose keys sit on their own components.
  std::string text;
  /// Such a machine's keys, listed after `text` as they are bound now.
  Ref<MachineKeys> machineKeys;

  /// Shows the overlay when hidden and hides it when shown.
  void Toggle();
  /// The help text for a set of bindings.
  static std::string describe(const KeyController& k);

  void start() override;
  void update() override;

 private:
  void apply();
};

}  // namespace og
