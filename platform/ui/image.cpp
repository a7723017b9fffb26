#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/ui_assets.h"

namespace og {

namespace {

// Nine quads over the disc texture: its quarters round the corners, its middle texel stretches
// over the edges and the centre.
void roundedPanel(const WidgetFrame& f, UiRect r, float radius, Vec4 colour, const Texture* disc) {
  radius = std::min({radius, r.size.x * 0.5f, r.size.y * 0.5f});
  const float xs[4] = {r.min.x, r.min.x + radius, r.min.x + r.size.x - radius, r.min.x + r.size.x};
  const float ys[4] = {r.min.y, r.min.y + radius, r.min.y + r.size.y - radius, r.min.y + r.size.y};
  const float us[4] = {0.f, 0.5f, 0.5f, 1.f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const UiRect cell{Vec2(xs[i], ys[j]), Vec2(xs[i + 1] - xs[i], ys[j + 1] - ys[j])};
      if (cell.size.x <= 0.f || cell.size.y <= 0.f) continue;
      f.emit(cell, colour, disc, Vec4(us[i], us[j], us[i + 1], us[j + 1]));
    }
}

}  // namespace

void Image::draw(const WidgetFrame& f) {
  if (cornerRadius > 0.f && texture.empty() && f.assets) {
    if (const Texture* disc = f.assets->texture("ui:round", engine().log)) {
      UiRect r = f.rect;
      r.size.x *= std::clamp(fillAmount, 0.f, 1.f);
      roundedPanel(f, r, cornerRadius, color * stateTint(), disc);
      return;
    }
  }
  const Texture* tex = texture.empty() || !f.assets ? nullptr : f.assets->texture(texture, engine().log);
  float fill = std::clamp(fillAmount, 0.f, 1.f);
  UiRect r = f.rect;
  r.size.x *= fill;
  f.emit(r, color * stateTint(), tex, Vec4(0.f, 0.f, fill, 1.f));
}

}  // namespace og
