#pragma once
// A texture handed over at run time (a downloaded picture), drawn as is with a tint.

#include <memory>

#include "platform/ui/widget.h"

namespace og {

class Texture;

class RawImage : public Widget {
 public:
  Vec4 color{1.f};
  /// Part of the texture shown (u0, v0, u1, v1).
  Vec4 uvRect{0.f, 0.f, 1.f, 1.f};
  bool raycastTarget = true;
  /// The texture shown; null draws plain colour.
  std::shared_ptr<Texture> texture;

  /// Sizes the widget's rect to the texture's pixels (one reference pixel per texel).
  void setNativeSize();
  void draw(const WidgetFrame& frame) override;
  bool catchesTouches() const override { return raycastTarget; }
};

}  // namespace og
