#pragma once
// The root of an interface: its children's widgets are laid out in reference pixels and scaled to
// the window by one factor, min(width / 1280, height / 720). The whole reference frame always
// fits on screen; on wider screens (phones) the canvas grows sideways, so widgets anchored to
// the left and right edges stay under the thumbs at their designed size.
//
// The canvas places its node so that world positions under it read as reference pixels from the
// lower-left corner of the screen.

#include "platform/core/component.h"
#include "platform/ui/geometry.h"

namespace og {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280.f, 720.f};
  /// Canvases draw in ascending order; equal orders draw in scene order.
  int sortingOrder = 0;

  void awake() override;

  /// Screen pixels per reference pixel for a screen of `width`×`height` pixels.
  float scaleFor(int width, int height) const;
  /// The canvas rectangle in reference pixels (origin at its lower-left) for that screen.
  Vec2 sizeFor(int width, int height) const;
};

}  // namespace og
