#include "missions/camera_manager.h"

#include "missions/mission_platform.h"
#include "platform/core/scene.h"

namespace og {

void CameraManager::start() { startRoutine("Start", startSequence()); }

Routine CameraManager::startSequence() {
  Cams.assign(camerasName.size(), Ref<Camera>());
  canChangeCamera = true;
  co_await endOfFrame();
  for (size_t i = 0; i < camerasName.size(); ++i) {
    SceneObject* o = scene().find(camerasName[i]);
    Cams[i] = o ? o->getComponent<Camera>() : nullptr;
    if (!Cams[i]) logLine("no camera on an object named \"" + camerasName[i] + "\"");
  }
  enableOnly(CameraID);
}

void CameraManager::NextCam() {
  if (!canChangeCamera || Cams.empty()) return;
  CameraID = CameraID >= static_cast<int>(Cams.size()) - 1 ? 0 : CameraID + 1;
  enableOnly(CameraID);
}

void CameraManager::ActivateCam(int index) {
  if (index < 0 || index >= static_cast<int>(Cams.size())) {
    logLine("no camera " + std::to_string(index));
    return;
  }
  enableOnly(index);
}

void CameraManager::enableOnly(int index) {
  for (const Ref<Camera>& c : Cams)
    if (Camera* cam = c.get()) setCameraEnabled(*cam, false);
  if (index >= 0 && index < static_cast<int>(Cams.size()))
    if (Camera* cam = Cams[static_cast<size_t>(index)].get()) setCameraEnabled(*cam, true);
}

}  // namespace og
