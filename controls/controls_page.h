#pragma once
// The controls page: the key bindings one group at a time, each action by name with its key.
// Tap an action, then press the key it should have; a key that another action or the game
// already uses is refused with the reason, and the page keeps waiting. Escape (or the
// controller's B) gives up waiting, and when nothing is awaited closes the page. While the
// page is open the keyboard is held back from the game, so the key pressed does nothing else.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/key_code.h"

namespace og {

class MachineKeys;
class PlayerBindings;
class SceneObject;
class Text;

class ControlsPage : public Component {
 public:
  Ref<PlayerBindings> bindings;        ///< whose keys are shown and changed
  Ref<MachineKeys> machine;            ///< when set, its keys are shown instead
  /// Shown after the crane's, each group titled with its machine (the entry menu lists every one).
  std::vector<Ref<MachineKeys>> machines;
  Ref<Text> groupTitle;                ///< the group's label
  Ref<Text> status;                    ///< what the page waits for, or why a key was refused
  std::vector<Ref<SceneObject>> rows;  ///< one per action of the largest group; spares are hidden
  std::vector<Ref<Text>> rowLabels;    ///< "Slew left: Q", by row
  Ref<SceneObject> returnTo;           ///< shown again when the page closes (may be empty)
  int group = 0;                       ///< the group shown

  void onEnable() override;
  void onDisable() override;
  /// A scene left with the page open must not hold the next one's keys back.
  void onDestroy() override;
  void update() override;

  /// Shows the page (hiding returnTo).
  void Open();
  /// Hides the page and shows returnTo.
  void Close();
  void NextGroup();
  void PreviousGroup();
  /// Waits for the key of the action on `row` of the group shown.
  void Listen(int row);
  /// Every binding back to the scene's.
  void ResetToDefaults();

  /// The binding waited for (-1: none).
  int listening() const { return listening_; }

 private:
  void refresh();
  void take(KeyCode k);
  int rowBinding(int row) const;
  // The page shows the crane's bindings, a machine's, or both in turn; these hide which.
  struct Source {
    const PlayerBindings* crane = nullptr;
    MachineKeys* machine = nullptr;
  };
  std::vector<Source> sources() const;
  /// Which source binding `i` (or group `g`) of the page is, and its index there.
  std::pair<Source, int> bindingAt(int i) const;
  std::pair<Source, int> groupAt(int g) const;
  int groupCount() const;
  std::string groupName(int g) const;
  int groupOf(int i) const;
  int bindingCount() const;
  std::string bindingName(int i) const;
  std::string bindingKey(int i) const;
  int listening_ = -1;
  std::string message_;
};

}  // namespace og
