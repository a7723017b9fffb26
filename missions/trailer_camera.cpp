/*
 * Switches the camera and locks it on a Player collider's entry, and undoes both on its exit.
 * Other colliders change nothing.
 */
#include "missions/trailer_camera.h"

#include "missions/camera_manager.h"
#include "missions/mission_platform.h"
#include "platform/core/scene.h"

namespace og {

void TrailerCamera::start() {
  if (SceneObject* c = checkPoints.get()) c->setActive(false);
  // Replaces whatever reference the scene had set; without a manager, the checkpoints and arrow
  // still work.
  manager = Ref<CameraManager>(scene().findFirst<CameraManager>());
}

void TrailerCamera::onTriggerEnter(Collider& other) {
  if (!colliderObject(other).compareTag("Player")) return;
  if (CameraManager* m = manager.get()) {
    m->ActivateCam(cameraIndex);
    m->canChangeCamera = false;
  }
  if (SceneObject* c = checkPoints.get()) c->setActive(true);
  if (SceneObject* h = helpArrow.get()) scene().destroy(*h);
}

void TrailerCamera::onTriggerExit(Collider& other) {
  if (!colliderObject(other).compareTag("Player")) return;
  if (CameraManager* m = manager.get()) {
    // Leaving selects camera 0, whichever one was shown before the entry.
    m->ActivateCam(0);
    m->canChangeCamera = true;
  }
}

}  // namespace og
