#pragma once
// Where the interface draws: a list of tinted, rotated quads in window pixels, origin
// lower-left. The overlay painter hands them to the renderer; tests record them.

#include "platform/core/math.h"

namespace og {

class Texture;

/// One quad, as the renderer's overlay takes it.
struct UiQuad {
  Vec2 min{0.f};           // lower-left corner before rotation, window pixels
  Vec2 size{0.f};
  Vec2 pivot{0.f};         // fraction of the rect it turns about
  float rotationDeg = 0.f; // counter-clockwise
  Vec4 colour{1.f};
  const Texture* texture = nullptr;
  Vec4 uv{0.f, 0.f, 1.f, 1.f};
};

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  /// Queues one quad on top of everything queued before.
  virtual void quad(const UiQuad& q) = 0;
};

}  // namespace og
