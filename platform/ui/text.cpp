/*
 * Draws a label as one tinted quad per glyph and keeps the laid-out glyphs while their inputs stay
 * the same. Each draw finds the font, then the atlas for the on-screen letter size, then lays out
 * again if needed. Colour is applied at emit, so a tint change needs no new layout.
 */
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
  Laid& l = laid_;
  if (l.assets != f.assets || l.fontName != font) {
    // Drops the atlas and glyphs that came from the old font. A null result is remembered too, so
    // a missing font is not looked up every frame.
    l = Laid{};
    l.assets = f.assets;
    l.fontName = font;
    l.font = f.assets->font(font, engine().log);
  }
  if (!l.font) return;
  // Bake at the size the letters take on screen, so they stay sharp at every window size.
  float screenScale = glm::length(f.toScreen.y);
  // A fontSize of 14 at scale 2 asks for a 28 pixel atlas.
  FontAtlas& atlas = l.font->atlas(int(std::lround(fontSize * screenScale)));
  if (l.atlas != &atlas || l.text != text || l.fontSize != fontSize || l.rect.min != f.rect.min || l.rect.size != f.rect.size ||
      l.alignment != alignment) {
    l.atlas = &atlas;
    l.text = text;
    l.fontSize = fontSize;
    l.rect = f.rect;
    l.alignment = alignment;
    l.glyphs = atlas.layout(text, fontSize, f.rect, alignment);
  }
  const Texture* tex = atlas.texture();
  Vec4 c = color * stateTint();
  for (const GlyphQuad& g : l.glyphs) f.emit(g.rect, c, tex, g.uv);
}

}  // namespace og
