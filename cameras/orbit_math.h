#pragma once
// What the orbit cameras (the vehicle orbit camera and the cab camera) share: the pitch rule,
// the mouse orbit step and the key that frees the cursor while it is held.

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/input/input.h"

namespace og {

/// angle < -360 gains 360; then > 360 loses 360; then clamped to [min, max].
inline float orbitClampAngle(float angle, float min, float max) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return Clamp(angle, min, max);
}

/// Mouse sensitivities of the orbit cameras and their pitch range, degrees.
inline constexpr float kOrbitXSpeed = 250.f;
inline constexpr float kOrbitYSpeed = 120.f;
inline constexpr float kOrbitYMin = -30.f;
inline constexpr float kOrbitYMax = 85.f;
/// Fixed factor on mouse movement (not scaled by frame time).
inline constexpr float kOrbitMouseFactor = 0.02f;

/// One mouse orbit step: turns yaw `x` and pitch `y` by this frame's mouse movement, clamps the
/// pitch, and places `camera` `distance` behind `centre` looking at it.
inline void orbitStep(Node& camera, Vec3 centre, const Input& in, float& x, float& y, float xSpeed, float ySpeed,
                      float yMin, float yMax, float distance) {
  x += in.getAxis("Mouse X") * xSpeed * kOrbitMouseFactor;
  y -= in.getAxis("Mouse Y") * ySpeed * kOrbitMouseFactor;
  y = orbitClampAngle(y, yMin, yMax);
  const Quat r = Euler(y, x, 0.f);
  camera.setRotation(r);
  camera.setPosition(centre + r * Vec3(0.f, 0.f, -distance));
}

/// While `key` is held the camera stops following the mouse and the cursor is free; releasing
/// it locks and hides the cursor again and restores the orbit speeds.
inline void freeCursorWhileHeld(Input& in, KeyCode key, float& xSpeed, float& ySpeed) {
  if (key == KeyCode::None) return;
  if (in.getKeyDown(key)) {
    xSpeed = 0.f;
    ySpeed = 0.f;
    in.setCursorLocked(false);
    in.setCursorVisible(true);
  } else if (in.getKeyUp(key)) {
    xSpeed = kOrbitXSpeed;
    ySpeed = kOrbitYSpeed;
    in.setCursorLocked(true);
    in.setCursorVisible(false);
  }
}

}  // namespace og
