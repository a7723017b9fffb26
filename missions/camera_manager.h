#pragma once
// The camera switcher: cameras found by object name, one of them enabled, switched in turn or by
// index.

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

  void start() override;

  /// Enables the next camera in turn (after the last comes the first).
  void NextCam();
  /// Enables camera `index` without touching the stored turn.
  void ActivateCam(int index);
  /// Index of the camera NextCam last enabled.
  int cameraId() const { return CameraID; }

 private:
  Routine startSequence();
  void enableOnly(int index);
  int CameraID = 0;
};

}  // namespace og
