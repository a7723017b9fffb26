#pragma once
// The orbit cameras' pitch rule: wrap once by a whole turn, then clamp.

#include "platform/core/math.h"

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

}  // namespace og
