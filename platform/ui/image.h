#pragma once
// A tinted picture: a texture file under the content folder, or plain colour when none is named.
// `fillAmount` below 1 shows only that fraction, from the left (progress bars). A plain-colour
// image with `cornerRadius` (reference pixels) is drawn as a rounded panel.

#include <string>

#include "platform/ui/widget.h"

namespace og {

class Image : public Widget {
 public:
  std::string texture;
  Vec4 color{1.f};
  float fillAmount = 1.f;
  float cornerRadius = 0.f;
  bool raycastTarget = true;

  void draw(const WidgetFrame& frame) override;
  bool catchesTouches() const override { return raycastTarget; }
};

}  // namespace og
