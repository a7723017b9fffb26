#pragma once
// Mouse-look camera orbiting a point in the crane truck's cab at a fixed distance. Holding
// cameraOnMouse pauses the look and frees the cursor.

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace og {

class KeyController;
class CameraOrbitCar;

class CamCabine : public Component {
 public:
  Ref<KeyController> keyControllerScript;     ///< cameraOnMouse
  Ref<CameraOrbitCar> cameraOrbitCarScript;   ///< not used here
  Ref<SceneObject> cabina;                    ///< the point orbited
 private:
  float x = 0.f;         // yaw
  float y = 0.f;         // pitch
  float xSpeed = 250.f;  // 0 while the look is paused
  float ySpeed = 120.f;
  float yMinLi = -30.f;
  float yMaxLi = 85.f;
 public:
  float distance = 6.f;  ///< orbit radius

  /// angle < -360 gains 360; then > 360 loses 360; then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void lateUpdate() override;

  float pitch() const { return y; }
  float yaw() const { return x; }
};

}  // namespace og
