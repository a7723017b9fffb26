#pragma once
// Stand-in for the car-physics package's chase camera: follows a vehicle from behind at a follow
// distance and height, easing toward its place so bumps and turns do not jerk the view.

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace og {

class ChaseCamera : public Component {
 public:
  Ref<SceneObject> target;   ///< the vehicle followed
  float distance = 8.f;      ///< follow distance behind the target, metres
  float height = 3.f;        ///< height above the target, metres
  float smoothing = 6.f;     ///< approach rate, 1/s; 0 or less places the camera exactly

  void lateUpdate() override;

  /// Where the camera heads this frame: behind the target along its flat heading, raised.
  Vec3 goal() const;
};

class Registry;
void registerChaseCameraComponents(Registry& r);

}  // namespace og
