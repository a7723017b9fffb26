#pragma once
// Lets the player step out of the machines: each press of `key` (or `Toggle` from a button)
// brings the walking worker in with its own camera and hides the vehicle camera, and the next
// press puts the worker away and the vehicle camera back. The worker only walks while it is out,
// so the movement keys drive the machines the rest of the time.

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/input/key_code.h"

namespace og {

class Camera;

class WalkSwitch : public Component {
 public:
  Ref<SceneObject> worker;     ///< inactive while the player drives
  Ref<Camera> vehicleCamera;   ///< off while the worker walks
  KeyCode key = KeyCode::None;

  void Toggle();
  /// True while the worker is out.
  bool walking() const;

  void update() override;
};

}  // namespace og
