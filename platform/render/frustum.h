#pragma once
// Bounding-sphere tests against the six planes of a view-projection matrix.

#include <algorithm>
#include <array>

#include "platform/core/math.h"

namespace og {

struct Frustum {
  std::array<Vec4, 6> planes{};
  Frustum() = default;
  explicit Frustum(const Mat4& vp) {
    const Mat4 m = glm::transpose(vp);
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool sees(Vec3 c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

/// The largest axis scale of a model matrix: how much it grows a bounding sphere.
inline float maxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace og
