#pragma once
// A key that steps the level's camera switcher to its next camera, beside the on-screen button
// that does the same.

#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace og {

class CameraManager;

class CameraSwitchKey : public Component {
 public:
  Ref<CameraManager> cameraManager;  ///< the switcher it steps; none: the scene's first
  KeyCode key = KeyCode::Tab;

  void start() override;
  void update() override;
};

}  // namespace og
