#pragma once
// The camera switcher: cameras found by object name, one of them enabled, switched in turn or by
// index. In a level with two vehicles the turn skips the cameras of the one not being driven.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class Camera;
}

namespace og {

class CameraManager : public Component {
 public:
  /// Rebuilt at start from `camerasName`.
  std::vector<Ref<Camera>> Cams;
  /// Names of the objects that carry the cameras, in switching order.
  std::vector<std::string> camerasName;
  /// Whether NextCam may switch; set at start, written by the trailer camera zones.
  bool canChangeCamera = false;
  /// The vehicle each camera shows, in the order of `camerasName`; an empty or missing entry
  /// shows whichever vehicle is driven.
  std::vector<Ref<SceneObject>> camerasVehicle;
  /// The vehicle being driven; none: every camera is in the turn.
  Ref<SceneObject> drivenVehicle;

  void start() override;

  /// Enables the next camera in turn (after the last comes the first).
  void NextCam();
  /// Enables camera `index` without touching the stored turn.
  void ActivateCam(int index);
  /// Makes `vehicle` the driven one; a camera on screen that shows the other vehicle gives way
  /// to the first camera of the turn that shows this one.
  void SetVehicle(SceneObject* vehicle);
  /// Shows `camera` alone when it is one of the switcher's, and carries the turn on from it;
  /// false (nothing changed) when it is not.
  bool ShowCamera(const Camera* camera);
  /// Whether camera `index` is in the turn for the driven vehicle.
  bool showsDrivenVehicle(int index) const;
  /// Index of the camera NextCam last enabled.
  int cameraId() const { return CameraID; }

 private:
  Routine startSequence();
  void enableOnly(int index);
  int firstInTurn() const;
  int CameraID = 0;
};

}  // namespace og
