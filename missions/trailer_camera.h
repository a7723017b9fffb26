#pragma once
// A camera zone of a level: while the player's vehicle is inside, the switcher shows the zone's
// camera and its own camera changes are forbidden. The first entry reveals the level's
// checkpoints and removes the hint that pointed at the zone.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class CameraManager;

class TrailerCamera : public Component {
 public:
  Ref<CameraManager> manager;   ///< found at start
  int cameraIndex = 0;          ///< camera shown while the player is inside
  Ref<SceneObject> helpArrow;   ///< removed on the first entry
  Ref<SceneObject> checkPoints; ///< hidden until the first entry

  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace og
