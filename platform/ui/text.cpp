#include "platform/ui/text.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/ui/ui_assets.h"

namespace og {

namespace {
constexpr std::string_view kAnchorNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

std::optional<TextAnchor> EnumNames<TextAnchor>::parse(std::string_view s) {
  for (int i = 0; i < 9; ++i)
    if (kAnchorNames[i] == s) return TextAnchor(i);
  return std::nullopt;
}

std::string EnumNames<TextAnchor>::name(TextAnchor a) { return std::string(kAnchorNames[int(a) >= 0 && int(a) < 9 ? int(a) : 0]); }

void Text::draw(const WidgetFrame& f) {
  if (text.empty() || fontSize <= 0.f || !f.assets) return;
  Font* fnt = f.assets->font(font, engine().log);
  if (!fnt) return;
  // Bake at the size the letters take on screen, so they stay sharp at every window size.
  float screenScale = glm::length(f.toScreen.y);
  FontAtlas& atlas = fnt->atlas(int(std::lround(fontSize * screenScale)));
  const Texture* tex = atlas.texture();
  Vec4 c = color * stateTint();
  for (const GlyphQuad& g : atlas.layout(text, fontSize, f.rect, alignment)) f.emit(g.rect, c, tex, g.uv);
}

}  // namespace og
