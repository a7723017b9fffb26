/*
 * Forwards each quad to the overlay unchanged, spreading min and size into its rectangle.
 */
#include "platform/ui/overlay_painter.h"

#include "platform/render/overlay.h"

namespace og {

void OverlayPainter::quad(const UiQuad& q) {
  overlay_.quad(OverlayRect{q.min.x, q.min.y, q.size.x, q.size.y}, q.pivot, q.rotationDeg, q.colour, q.texture, q.uv);
}

}  // namespace og
