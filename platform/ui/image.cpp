/*
 * Draws a widget as one quad or, for a plain colour with a corner radius, as up to nine cut from a
 * disc sprite. Both ways shrink the rectangle by the clamped fill and multiply the colour by the
 * state tint.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/texture_atlas.h"
#include "platform/ui/ui_assets.h"

namespace og {

namespace {

// `uv` (fractions of the picture) as a part of the sprite's page.
Vec4 within(const AtlasSprite& s, Vec4 uv) {
  // A sprite spanning 0.25 to 0.5 on its page, asked for 0 to 0.5, yields 0.25 to 0.375.
  const Vec2 lo(s.uv.x, s.uv.y), span(s.uv.z - s.uv.x, s.uv.w - s.uv.y);
  return Vec4(lo + Vec2(uv.x, uv.y) * span, lo + Vec2(uv.z, uv.w) * span);
}

// Nine quads over the disc: its quarters round the corners, its middle texel stretches over the
// edges and the centre.
void roundedPanel(const WidgetFrame& f, UiRect r, float radius, Vec4 colour, const AtlasSprite& disc) {
  // Capped at half the shorter side, so opposite corners meet at most and never overlap.
  radius = std::min({radius, r.size.x * 0.5f, r.size.y * 0.5f});
  const float xs[4] = {r.min.x, r.min.x + radius, r.min.x + r.size.x - radius, r.min.x + r.size.x};
  const float ys[4] = {r.min.y, r.min.y + radius, r.min.y + r.size.y - radius, r.min.y + r.size.y};
  // The repeated 0.5 gives the middle cells a zero-width slice of the disc, which is what
  // stretches.
  const float us[4] = {0.f, 0.5f, 0.5f, 1.f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const UiRect cell{Vec2(xs[i], ys[j]), Vec2(xs[i + 1] - xs[i], ys[j + 1] - ys[j])};
      if (cell.size.x <= 0.f || cell.size.y <= 0.f) continue;
      f.emit(cell, colour, disc.texture, within(disc, Vec4(us[i], us[j], us[i + 1], us[j + 1])));
    }
}

}  // namespace

void Image::draw(const WidgetFrame& f) {
  if (cornerRadius > 0.f && texture.empty() && f.assets) {
    // If no disc texture is available, drawing falls through to the square-cornered quad.
    if (const AtlasSprite disc = f.assets->sprite("ui:round", engine().log); disc.texture) {
      UiRect r = f.rect;
      r.size.x *= std::clamp(fillAmount, 0.f, 1.f);
      roundedPanel(f, r, cornerRadius, color * stateTint(), disc);
      return;
    }
  }
  const AtlasSprite sprite = texture.empty() || !f.assets ? AtlasSprite{} : f.assets->sprite(texture, engine().log);
  float fill = std::clamp(fillAmount, 0.f, 1.f);
  UiRect r = f.rect;
  r.size.x *= fill;
  // The same fill cuts both rectangle and picture, so a partial fill crops the image instead of
  // squeezing it.
  f.emit(r, color * stateTint(), sprite.texture, within(sprite, Vec4(0.f, 0.f, fill, 1.f)));
}

}  // namespace og
