#pragma once
// The way out of a level: one pause button that reads "Pause" or "Resume", and Escape or the
// controller's start button, open and close the pause menu (Resume, Retry, Controls, Menu, wired
// in the scene). While it is open the game's time scale is 0, so physics, the time limit, the
// parking countdown and every seconds-wait hold, as the plain pause does.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/key_code.h"

namespace og {
class SceneObject;
class Text;
}  // namespace og

namespace og {

class PauseMenu : public Component {
 public:
  /// The menu panel shown while paused.
  Ref<SceneObject> menu;
  /// The pause button's label; it names what a tap does next.
  Ref<Text> pauseLabel;
  std::string pauseText = "Pause";
  std::string resumeText = "Resume";
  /// The keyboard key and the controller button that open and close the menu.
  KeyCode pauseKey = KeyCode::Escape;
  KeyCode padPauseKey = KeyCode::JoystickButton6;
  /// While any of these is shown (the finish and failure menus) the menu does not open.
  std::vector<Ref<SceneObject>> blockers;

  void start() override;
  void update() override;

  /// Opens the menu when closed, closes it when open.
  void TogglePause();
  /// Holds the game and shows the menu (refused while a blocker is shown).
  void Pause();
  /// Closes the menu and lets the game run again.
  void Resume();

  bool paused() const { return paused_; }

 private:
  void show();
  bool paused_ = false;
};

}  // namespace og
