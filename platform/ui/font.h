#pragma once
// TrueType fonts baked with stb_truetype into alpha atlases, one atlas per pixel size, and the
// line layout of a text (wrapping, alignment) on those metrics. Covers ASCII, Latin-1 and
// Latin Extended-A, which holds the Turkish letters (ç ğ ı İ ö ş ü), dashes, quotes, € and ₺,
// arrows, check marks and the geometric shapes and stars that menus use for marks.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/geometry.h"

namespace og {

class Texture;

/// One placed glyph: where it goes (plane units, y up) and its part of the atlas.
struct GlyphQuad {
  UiRect rect;
  Vec4 uv;  // u0, v0, u1, v1 with v up
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// Glyphs of one font at one pixel size, on one alpha atlas.
class FontAtlas {
 public:
  int pixelSize() const { return pixelSize_; }
  /// The GPU texture, made on first use when a GL context is current.
  const Texture* texture();
  /// Lays `text` out in `box` (plane units) at `fontSize` units, wrapping words at the box
  /// width; returns the glyphs. Unknown letters draw as '?'.
  std::vector<GlyphQuad> layout(std::string_view text, float fontSize, const UiRect& box, TextAnchor anchor) const;
  /// Width of one line of `text` at `fontSize` units.
  float lineWidth(std::string_view text, float fontSize) const;

 private:
  friend class Font;
  struct Glyph {
    float x0, y0, x1, y1;   // offsets from the pen, pixels, y down
    float u0, v0, u1, v1;   // atlas coordinates, v down
    float advance;
  };
  const Glyph* glyph(char32_t c) const;
  int pixelSize_ = 0;
  int width_ = 0, height_ = 0;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // pixels
  std::vector<uint8_t> pixels_;
  std::map<char32_t, Glyph> glyphs_;
  std::unique_ptr<Texture> texture_;
};

class Font {
 public:
  /// Reads a .ttf file; null with the reason in `error` when it is missing or not a font.
  static std::unique_ptr<Font> load(const std::string& path, std::string* error);
  ~Font();
  /// The atlas for glyphs `pixelSize` pixels high (clamped to 6..160), baked on first use.
  FontAtlas& atlas(int pixelSize);
  /// True when `c` is baked and the font file draws it (line breaks and tabs count as drawn).
  bool draws(char32_t c) const;
  /// The characters of `text` this font cannot draw, each once, in order of appearance.
  std::u32string missingCharacters(std::string_view text) const;

 private:
  Font() = default;
  std::vector<uint8_t> data_;
  std::set<char32_t> drawn_;  // baked characters the font file has a glyph for
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace og
