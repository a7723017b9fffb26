#pragma once
// Applies the stored ambient-sound and effect choices when its scene starts; the settings page
// reaches the scene's ambient sound and camera through it.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class Camera;
class SoundEmitter;

class SettingsLoader : public Component {
 public:
  /// The ambient loop.
  Ref<SoundEmitter> AmbiantSound;
  /// Unset: the camera of the object tagged "MainCamera".
  Ref<Camera> mainCamera;

  void start() override;
};

/// Enables the camera's sun shafts and bloom by the stored flags; a missing effect is skipped.
void applyImageEffects(Camera* camera, bool sunShafts, bool bloom);

}  // namespace og
