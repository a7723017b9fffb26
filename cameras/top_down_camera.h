#pragma once
// A camera that looks straight down on a target from a fixed height above it, turned with a
// heading object so that "up" on screen is where that object faces. Above the hook it is the
// view crane players place loads by; just under the boom tip it is the hook camera.

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace og {

class TopDownCamera : public Component {
 public:
  Ref<SceneObject> target;   ///< the point looked down on (the hook, the boom tip)
  Ref<SceneObject> heading;  ///< screen-up follows this object's forward, flattened; none: world +z
  float height = 20.f;       ///< metres above the target; negative hangs the camera below it

  void lateUpdate() override;
};

}  // namespace og
