#include "platform/ui/rect_widget.h"

#include "platform/core/node.h"

namespace og {

UiRect RectWidget::place(const UiRect& parentRect) {
  Node& n = node();
  Vec3 local = n.localPosition();
  Vec2 now(local.x, local.y);
  // Game code moved the node since we last placed it: that move wins over the stored offset.
  if (placed_ && now != lastWritten_) position = now - lastAnchor_;

  Vec2 span = parentRect.size * (anchorMax - anchorMin);
  Vec2 anchor = parentRect.min + parentRect.size * (anchorMin + (anchorMax - anchorMin) * pivot);
  Vec2 want = anchor + position;
  if (want != now) n.setLocalPosition(Vec3(want, local.z));
  lastAnchor_ = anchor;
  lastWritten_ = want;
  placed_ = true;

  Vec2 sz = glm::max(span + size, Vec2(0.f));
  rect_ = UiRect{-pivot * sz, sz};
  return rect_;
}

}  // namespace og
