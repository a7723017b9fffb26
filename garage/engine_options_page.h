#pragma once
// The settings page's controls for what the engine keeps across runs: master and music volume,
// vsync, fullscreen and the window resolution. Each change applies at once; the page shows the
// kept values when it starts.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class Dropdown;
class Slider;
class Toggle;

class EngineOptionsPage : public Component {
 public:
  Ref<Slider> masterVolume;
  Ref<Slider> musicVolume;
  Ref<Toggle> vsync;
  Ref<Toggle> fullscreen;
  /// Its entries read "W x H" or "Native"; the Settings page stores the chosen index.
  Ref<Dropdown> resolutionDrop;

  void start() override;
  void SetMasterVolume(float volume);
  void SetMusicVolume(float volume);
  void SetVsync(bool on);
  void SetFullscreen(bool on);
  /// Applies entry `index` of `resolutionDrop` to the window; an index outside it changes nothing.
  void ApplyResolution(int index);
};

}  // namespace og
