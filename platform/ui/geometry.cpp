/*
 * Undoes the flat transform, reads its turn, and extracts it from a 3D matrix, whose columns 0, 1
 * and 3 give x, y and origin.
 */
#include "platform/ui/geometry.h"

#include <cmath>

namespace og {

bool Affine2::invert(Vec2 p, Vec2& out) const {
  float det = x.x * y.y - y.x * x.y;
  // A determinant near zero means the axes are parallel or collapsed; out is then left untouched.
  if (std::fabs(det) < 1e-8f) return false;
  Vec2 d = p - origin;
  out = Vec2((d.x * y.y - y.x * d.y) / det, (x.x * d.y - d.x * x.y) / det);
  return true;
}

float Affine2::rotationDeg() const {
  if (x.y == 0.f && x.x >= 0.f) return 0.f;  // nearly every widget: no arc tangent a quad
  return glm::degrees(std::atan2(x.y, x.x));
}

Affine2 Affine2::fromMatrix(const Mat4& m) {
  Affine2 a;
  a.x = Vec2(m[0][0], m[0][1]);
  a.y = Vec2(m[1][0], m[1][1]);
  a.origin = Vec2(m[3][0], m[3][1]);
  return a;
}

}  // namespace og
