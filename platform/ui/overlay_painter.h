#pragma once
// Hands the interface's quads to the renderer's 2D overlay.

#include "platform/ui/painter.h"

namespace og {

class Overlay;

class OverlayPainter : public UiPainter {
 public:
  explicit OverlayPainter(Overlay& overlay) : overlay_(overlay) {}
  void quad(const UiQuad& q) override;
  Overlay& overlay() const { return overlay_; }

 private:
  Overlay& overlay_;
};

}  // namespace og
