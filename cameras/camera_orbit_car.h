#pragma once
// The vehicle camera of the truck-and-crane level: orbits the crane or the truck (the power
// panel chooses), keeps the cursor locked; holding cameraOnMouse frees it and pauses the look.

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace og {

class KeyController;

class CameraOrbitCar : public Component {
 public:
  Ref<KeyController> keyControllerScript;  ///< cameraOnMouse
  Ref<SceneObject> truckCam;               ///< orbit centre on the truck
  Ref<SceneObject> craneCam;               ///< orbit centre on the crane
  float distance = 6.f;                    ///< orbit radius
 private:
  float x = 0.f;        // yaw, degrees
  float y = 0.f;        // pitch, degrees
  float xSpeed = 250.f;
  float ySpeed = 120.f;
  float yMinLi = -30.f;
  float yMaxLi = 85.f;
 public:
  bool cameraCraneTruck = false;           ///< true: orbit the truck; false: the crane

  void start() override;
  void lateUpdate() override;

  float yaw() const { return x; }
  float pitch() const { return y; }
  bool lookPaused() const { return xSpeed == 0.f && ySpeed == 0.f; }
};

}  // namespace og
