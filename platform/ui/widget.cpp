#include "platform/ui/widget.h"

#include <glm/geometric.hpp>

namespace og {

void WidgetFrame::emit(const UiRect& local, Vec4 colour, const Texture* tex, Vec4 uv) const {
  if (!painter || colour.a <= 0.f) return;
  UiQuad q;
  q.min = toScreen.apply(local.min);
  q.size = local.size * Vec2(glm::length(toScreen.x), glm::length(toScreen.y));
  q.pivot = Vec2(0.f);
  q.rotationDeg = toScreen.rotationDeg();
  // A mirrored axis (negative scale) flips the texture rather than the rect.
  if (toScreen.x.x * toScreen.y.y - toScreen.y.x * toScreen.x.y < 0.f) {
    q.min = toScreen.apply(Vec2(local.min.x, local.max().y));
    uv = Vec4(uv.x, uv.w, uv.z, uv.y);
  }
  q.colour = colour;
  q.texture = tex;
  q.uv = uv;
  painter->quad(q);
}

}  // namespace og
