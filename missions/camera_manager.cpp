/*
 * Switches between cameras resolved by object name, keeping Cams, camerasName and camerasVehicle
 * parallel by index. CameraID holds the place in the turn, and enableOnly does the actual
 * switching. Of the ways to change camera, only NextCam obeys canChangeCamera.
 */
#include "missions/camera_manager.h"

#include "missions/mission_platform.h"
#include "platform/core/scene.h"

namespace og {

void CameraManager::start() { startRoutine("Start", startSequence()); }

Routine CameraManager::startSequence() {
  // Sized before the wait so that indices already match camerasName; the entries stay empty until
  // the lookup below.
  Cams.assign(camerasName.size(), Ref<Camera>());
  canChangeCamera = true;
  co_await endOfFrame();
  for (size_t i = 0; i < camerasName.size(); ++i) {
    SceneObject* o = scene().find(camerasName[i]);
    Cams[i] = o ? o->getComponent<Camera>() : nullptr;
    if (!Cams[i]) logLine("no camera on an object named \"" + camerasName[i] + "\"");
  }
  // A vehicle may have been set during the wait, when no camera was resolved yet, so the stored
  // turn is checked against it here.
  if (!showsDrivenVehicle(CameraID)) CameraID = firstInTurn();
  enableOnly(CameraID);
}

bool CameraManager::showsDrivenVehicle(int index) const {
  const SceneObject* driven = drivenVehicle.get();
  if (!driven || index < 0 || index >= static_cast<int>(camerasVehicle.size())) return true;
  const SceneObject* shown = camerasVehicle[static_cast<size_t>(index)].get();
  return !shown || shown == driven;
}

// Falls back to 0 when no camera fits or the list is empty; enableOnly checks the range.
int CameraManager::firstInTurn() const {
  for (int i = 0; i < static_cast<int>(Cams.size()); ++i)
    if (showsDrivenVehicle(i)) return i;
  return 0;
}

void CameraManager::NextCam() {
  if (!canChangeCamera || Cams.empty()) return;
  const int n = static_cast<int>(Cams.size());
  // Tries the others first and the current camera last: with 3 cameras and CameraID 2 the order is
  // 0, 1, 2. If none fits, nothing changes.
  for (int step = 1; step <= n; ++step) {
    const int next = (CameraID + step) % n;
    if (!showsDrivenVehicle(next)) continue;
    CameraID = next;
    enableOnly(CameraID);
    return;
  }
}

bool CameraManager::ShowCamera(const Camera* camera) {
  for (size_t i = 0; camera && i < Cams.size(); ++i) {
    if (Cams[i].get() != camera) continue;
    CameraID = static_cast<int>(i);
    enableOnly(CameraID);
    return true;
  }
  return false;
}

void CameraManager::SetVehicle(SceneObject* vehicle) {
  drivenVehicle = vehicle;
  // Whatever put the other vehicle's camera on screen (the turn, a zone, the cab key), it goes.
  bool stale = false;
  // Looks at the enabled cameras rather than CameraID, because ActivateCam can show one that
  // CameraID does not name.
  for (size_t i = 0; i < Cams.size(); ++i)
    if (const Camera* cam = Cams[i].get(); cam && cam->enabled() && !showsDrivenVehicle(static_cast<int>(i))) stale = true;
  if (!stale) return;
  CameraID = firstInTurn();
  enableOnly(CameraID);
}

void CameraManager::ActivateCam(int index) {
  if (index < 0 || index >= static_cast<int>(Cams.size())) {
    logLine("no camera " + std::to_string(index));
    return;
  }
  // CameraID stays as it is: from turn 0, ActivateCam(3) followed by NextCam tries camera 1 first,
  // not 4.
  enableOnly(index);
}

// Disables all before enabling one, so an index whose camera was not found leaves none of the list
// enabled.
void CameraManager::enableOnly(int index) {
  for (const Ref<Camera>& c : Cams)
    if (Camera* cam = c.get()) setCameraEnabled(*cam, false);
  if (index >= 0 && index < static_cast<int>(Cams.size()))
    if (Camera* cam = Cams[static_cast<size_t>(index)].get()) setCameraEnabled(*cam, true);
}

}  // namespace og
