#include "cameras/drag_camera.h"

#include "cameras/camera_move.h"
#include "platform/core/scene.h"

namespace og {

void DragCamera::start() { startRoutine("Start", startSequence()); }

Routine DragCamera::startSequence() {
  co_await endOfFrame();
  if (!cm) {
    if (SceneObject* o = scene().find("Camera-4-Orbit")) cm = o->getComponent<CameraMove>();
  }
  if (!cm) setEnabled(false);
}

void DragCamera::EnableDrag(bool state) {
  // Without a camera there is nothing to switch; the button stays harmless.
  if (CameraMove* c = cm.get()) c->canDrag = state;
}

}  // namespace og
