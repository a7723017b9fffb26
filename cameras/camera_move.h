#pragma once
// A touch-driven orbit camera around the player's vehicle (or the garage's fixed target): one
// finger (or the mouse, its left button held) orbits, two fingers pinch to zoom, the wheel zooms
// in proportion to the radius. It does nothing until dragging is enabled.

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace og {

class CameraMove : public Component {
 public:
  Ref<SceneObject> target;      ///< orbit centre; the "Player" object after the start unless isGarage
  float distance = 1.5f;        ///< orbit radius
  int cameraSpeed = 5;          ///< follow factor, used clamped to [0, 1]
  float xSpeed = 175.f;
  float ySpeed = 75.f;
  float pinchSpeed = 0.f;
 private:
  float lastDist = 0.f;         // finger spread of the previous frame, pixels
  float curDist = 0.f;          // finger spread of this frame, pixels
 public:
  int yMinLimit = 10;           ///< pitch range, degrees
  int yMaxLimit = 80;
  float minDistance = 0.5f;     ///< radius range of the wheel zoom
  float maxDistance = 1.5f;
 private:
  float x = 0.f;                // yaw, degrees
  float y = 0.f;                // pitch, degrees
  Touch touch;                  // the last single moving touch
 public:
  bool canDrag = false;         ///< the camera does nothing while false
  bool isGarage = false;        ///< keep the scene's target
  float newXValue = -15.f;      ///< yaw set when the start sequence ends
  float yOffset = 0.f;          ///< height added to the orbit point

  static float ClampAngle(float angle, float min, float max);

  void start() override;
  void update() override;

  float yaw() const { return x; }
  float pitch() const { return y; }

 private:
  Routine startSequence();
};

}  // namespace og
