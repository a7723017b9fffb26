#pragma once
// Flat geometry of the interface: rectangles in a widget's own plane and the 2D part of the
// transform from a widget's plane to its canvas.

#include "platform/core/math.h"

namespace og {

/// An axis-aligned rectangle: lower-left corner and size.
struct UiRect {
  Vec2 min{0.f};
  Vec2 size{0.f};
  Vec2 max() const { return min + size; }
  Vec2 centre() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

/// Maps a point of a widget's plane into its canvas: p -> x * p.x + y * p.y + origin. Rotations
/// about the screen's own axes flatten orthographically onto the canvas plane.
struct Affine2 {
  Vec2 x{1.f, 0.f};
  Vec2 y{0.f, 1.f};
  Vec2 origin{0.f};

  Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + origin; }
  /// The plane point that lands on `p`; false when the plane is seen edge-on.
  bool invert(Vec2 p, Vec2& out) const;
  /// Counter-clockwise turn of the plane's x axis, degrees.
  float rotationDeg() const;
  /// Takes the xy part of a 3D transform.
  static Affine2 fromMatrix(const Mat4& m);
};

}  // namespace og
