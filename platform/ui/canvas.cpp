/*
 * Fits the reference frame to a screen: scaleFor takes the tighter axis and sizeFor divides the
 * screen by it, so 1600×720 against 1280×720 gives scale 1 and a canvas 1600 wide.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/ui_system.h"

namespace og {

void Canvas::awake() { scene().system<UiSystem>(); }

float Canvas::scaleFor(int width, int height) const {
  if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
  return std::min(width / referenceResolution.x, height / referenceResolution.y);
}

Vec2 Canvas::sizeFor(int width, int height) const {
  if (width <= 0 || height <= 0) return referenceResolution;
  return Vec2(float(width), float(height)) / scaleFor(width, height);
}

}  // namespace og
