#pragma once
// The benchmark's layout, shared by the engine scene and the bare-GL floor so both draw the
// same picture: a 80 m ground plane and 499 boxes and cylinders in a 25-wide grid, lit by a sun
// and one warm point lamp, seen from a camera behind and above the grid.

#include <array>

#include "platform/core/math.h"

namespace og::bench {

inline constexpr int kObjectCount = 500;
inline constexpr Vec3 kCameraPosition{0, 12, -30};
inline constexpr Vec3 kCameraTarget{0, 0, 10};
inline constexpr Vec3 kSunEuler{45, 30, 0};
inline constexpr Vec3 kLampPosition{0, 3, 0};
inline constexpr float kLampRange = 20.f;
inline constexpr Vec4 kLampColor{1, 0.8f, 0.5f, 1};
inline constexpr std::array<const char*, 4> kBoxMaterials = {"CraneYellow", "TruckRed", "Steel", "Concrete"};

/// One placed object of the grid (i in 0..498).
struct Placed {
  Vec3 position;
  Vec3 euler;
  bool cylinder;
  int material;  // index into kBoxMaterials
};

inline Placed placed(int i) {
  return {Vec3(float(i % 25 - 12) * 2.f, 0.5f + float(i % 3) * 0.5f, float(i / 25) * 2.f),
          Vec3(0.f, float(i * 17 % 360), 0.f), i % 5 == 0, i % 4};
}

}  // namespace og::bench
