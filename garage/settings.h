#pragma once
// The settings page: ambient sound, sun shafts and bloom toggles, and the quality and resolution
// drop-downs. Every choice goes to the store; sound and effects apply at once through the scene's
// SettingsLoader. The quality shown is always the level in force: the menu's preset buttons and
// the app's own restore switch it too, and "Quality" follows it.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace og {

class Dropdown;
class Toggle;

class Settings : public Component {
 public:
  Ref<Toggle> AmbientSound;
  Ref<Toggle> Shaft;
  Ref<Toggle> amplifyColor;
  Ref<Dropdown> resolutionDrop;
  Ref<Dropdown> qualityDrop;

  /// Shows the stored choices on the controls; the quality drop-down shows the level in force.
  void start() override;
  /// Keeps the quality drop-down on the level in force, whoever switched it.
  void update() override;
  /// Toggle handlers: store the toggle's state once the frame is over, then apply it.
  void Set_AmbientSound();
  void Set_Shaft();
  void Set_AmplifyColor();
  /// Stores the quality entry and switches the engine to it, leaving the expensive changes.
  void SetQualityLevel();
  /// Stores the resolution entry; nothing on screen changes.
  void SetResolution();
  /// Applies both stored effect flags to the loader's camera.
  void UpdateSettings();

 private:
  void showQuality();
  Routine AmbiantSound_Save();
  Routine Shaft_Save();
  Routine amplifyColor_Save();
};

}  // namespace og
