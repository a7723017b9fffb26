#pragma once
// Where a widget sits inside its parent's rectangle, in reference pixels. Anchors pick points of
// the parent rect (fractions 0..1); `position` offsets the pivot from the anchor point; `size` is
// the widget's size where both anchors agree and is added to the anchored span where they differ.
// Rotation and scale are the node's own, applied about the pivot, so game code turns a needle
// with node().setLocalEulerAngles and slides an indicator with node().setPosition.

#include "platform/core/component.h"
#include "platform/ui/geometry.h"

namespace og {

class RectWidget : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 position{0.f};
  Vec2 size{100.f, 100.f};
  Vec2 pivot{0.5f, 0.5f};

  /// Places the node in `parentRect` (the parent's plane) and returns this widget's own rect,
  /// in its plane with the pivot at the origin. A move of the node since the last placement
  /// (game code) is kept: it becomes the new `position`.
  UiRect place(const UiRect& parentRect);
  /// The rect found by the last placement.
  const UiRect& rect() const { return rect_; }

 private:
  UiRect rect_;
  Vec2 lastAnchor_{0.f};
  Vec2 lastWritten_{0.f};
  bool placed_ = false;
};

}  // namespace og
