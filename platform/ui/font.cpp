/*
 * Loads a font file, bakes an atlas per pixel size on request, and turns text into placed quads.
 * Font keeps the file's bytes because each bake parses them again, and load records in drawn_
 * which characters of kRanges the file covers. Layout scales baked metrics by fontSize /
 * pixelSize_, so one atlas can serve other sizes too. Baking touches only memory; texture() does
 * the upload once a graphics context is available.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"
#include "platform/ui/utf8.h"

namespace og {

namespace {

// A run of code points: {0x20, 0x5F} covers 0x20 up to and including 0x7E.
struct Range {
  char32_t first;
  int count;
};
// ASCII, Latin-1 and Latin Extended-A (Turkish ğ ı İ ş live there), dashes and quotes, the euro
// and lira signs, the four arrows, the geometric shapes (▲ ▶ ● ■), the stars and check marks of
// the symbol blocks, and the replacement mark. A few hundred glyphs still fit the smallest atlas.
constexpr Range kRanges[] = {{0x20, 0x5F},  {0xA0, 0xE0},   {0x2010, 0x18}, {0x20AC, 1}, {0x20BA, 1},
                             {0x2190, 4},   {0x25A0, 0x60}, {0x2605, 2},    {0x2713, 5}, {0xFFFD, 1}};

// Side of the square atlas in texels: 24 still gets 512, 25 to 56 get 1024, larger sizes 2048.
int atlasSideFor(int px) { return px <= 24 ? 512 : px <= 56 ? 1024 : 2048; }

}  // namespace

// Defined here because destroying the atlases deletes their textures, which needs the full Texture
// type that the header only declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open font file " + path;
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty test comes first: stb_truetype gets a bare pointer without a length and would read
  // the header from nothing.
  if (f->data_.empty() || !stbtt_InitFont(&info, f->data_.data(), stbtt_GetFontOffsetForIndex(f->data_.data(), 0))) {
    if (error) *error = "not a TrueType font: " + path;
    return nullptr;
  }
  // A baked character the file has no glyph for would draw as the font's empty box.
  for (const Range& r : kRanges)
    for (int i = 0; i < r.count; ++i)
      if (stbtt_FindGlyphIndex(&info, int(r.first) + i) != 0) f->drawn_.insert(r.first + char32_t(i));
  return f;
}

bool Font::draws(char32_t c) const { return c == '\n' || c == '\t' || drawn_.count(c) > 0; }

std::u32string Font::missingCharacters(std::string_view text) const {
  std::u32string missing;
  for (char32_t c : decodeUtf8(text))
    if (!draws(c) && missing.find(c) == std::u32string::npos) missing += c;
  return missing;
}

// The map owns atlases through pointers, so a returned reference stays valid while other sizes are
// baked. A request for 200 gets the 160 atlas, and layout makes up the difference by scaling.
FontAtlas& Font::atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 6, 160);
  auto& slot = atlases_[pixelSize];
  if (slot) return *slot;
  auto a = std::make_unique<FontAtlas>();
  a->pixelSize_ = pixelSize;
  a->width_ = a->height_ = atlasSideFor(pixelSize);
  a->pixels_.assign(size_t(a->width_) * a->height_, 0);

  stbtt_fontinfo info;
  stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
  float scale = stbtt_ScaleForPixelHeight(&info, float(pixelSize));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  // Font units become pixels here. Descent is normally negative, below the baseline, so layout
  // subtracts it to get the line height.
  a->ascent_ = asc * scale;
  a->descent_ = desc * scale;
  a->lineGap_ = gap * scale;

  stbtt_pack_context pc;
  // Stride 0 means tightly packed rows; the 1 is a texel of padding that keeps neighbouring glyphs
  // from bleeding into each other when filtered.
  stbtt_PackBegin(&pc, a->pixels_.data(), a->width_, a->height_, 0, 1, nullptr);
  for (const Range& r : kRanges) {
    std::vector<stbtt_packedchar> packed(r.count);
    stbtt_PackFontRange(&pc, data_.data(), 0, float(pixelSize), int(r.first), r.count, packed.data());
    for (int i = 0; i < r.count; ++i) {
      // The pen restarts at zero for each glyph, so the quad's corners come out as offsets from
      // the pen.
      float x = 0, y = 0;
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(packed.data(), a->width_, a->height_, i, &x, &y, &q, 0);
      a->glyphs_[r.first + i] = FontAtlas::Glyph{q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, packed[i].xadvance};
    }
  }
  stbtt_PackEnd(&pc);
  slot = std::move(a);
  return *slot;
}

const Texture* FontAtlas::texture() {
  if (!GraphicsContext::available()) return texture_.get();
  // An atlas baked before any GL context existed holds only its size: upload it now.
  if (!texture_ || texture_->glId() == 0) texture_ = Texture::fromAlpha(width_, height_, pixels_.data());
  return texture_.get();
}

// A character that was not baked falls back to '?'; null comes back only if that is absent too, so
// callers test for it.
const FontAtlas::Glyph* FontAtlas::glyph(char32_t c) const {
  if (c == '\t') c = ' ';
  auto it = glyphs_.find(c);
  if (it == glyphs_.end()) it = glyphs_.find(U'?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

// Expects a single line: a newline is not baked and would be measured as '?'.
float FontAtlas::lineWidth(std::string_view text, float fontSize) const {
  float k = fontSize / float(pixelSize_), w = 0;
  for (char32_t c : decodeUtf8(text))
    if (const Glyph* g = glyph(c)) w += g->advance;
  return w * k;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, float fontSize, const UiRect& box, TextAnchor anchor) const {
  const float k = fontSize / float(pixelSize_);
  std::vector<char32_t> cps = decodeUtf8(text);

  // Break into lines: at newlines, and before a word that would cross the box's right edge.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  size_t lineStart = 0, lastSpace = std::string::npos;
  float width = 0, widthAtSpace = 0;
  // Runs one step past the last character so that the final line is closed by the same branch as a
  // newline; empty text gives one line of width 0.
  for (size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == '\n') {
      lines.push_back({lineStart, i, width});
      lineStart = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    const Glyph* g = glyph(cps[i]);
    float adv = g ? g->advance * k : 0;
    if (cps[i] == ' ') {
      lastSpace = i;
      // Taken before the space is added, so a wrapped line's trailing space does not shift centred
      // or right-aligned text.
      widthAtSpace = width;
    }
    // Without a space on the line there is nowhere to break, and a long word runs past the edge.
    // With 10-unit characters and a 100-unit box, "aaaa bbbbbb" overflows at the sixth b: the
    // first line closes with width 40.
    if (box.size.x > 0 && width + adv > box.size.x && lastSpace != std::string::npos && cps[i] != ' ') {
      lines.push_back({lineStart, lastSpace, widthAtSpace});
      lineStart = lastSpace + 1;
      width = 0;
      // Measures again the letters already passed since the space; in that example five b's give
      // 50, and the current one is added below.
      for (size_t j = lineStart; j < i; ++j)
        if (const Glyph* h = glyph(cps[j])) width += h->advance * k;
      lastSpace = std::string::npos;
    }
    width += adv;
  }

  const float lineHeight = (ascent_ - descent_ + lineGap_) * k;
  const float blockHeight = lineHeight * float(lines.size());
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so row 1 and
  // column 2.
  int row = int(anchor) / 3, col = int(anchor) % 3;
  float top = row == 0 ? box.max().y : row == 1 ? box.centre().y + blockHeight * 0.5f : box.min.y + blockHeight;

  std::vector<GlyphQuad> out;
  out.reserve(cps.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float baseline = top - ascent_ * k - lineHeight * float(li);
    float pen = col == 0 ? box.min.x : col == 1 ? box.centre().x - l.width * 0.5f : box.max().x - l.width;
    for (size_t i = l.begin; i < l.end; ++i) {
      const Glyph* g = glyph(cps[i]);
      if (!g) continue;
      // A glyph with an empty box, such as a space, emits no quad but still moves the pen.
      if (g->x1 > g->x0 && g->y1 > g->y0) {
        GlyphQuad q;
        q.rect.min = Vec2(pen + g->x0 * k, baseline - g->y1 * k);
        q.rect.size = Vec2((g->x1 - g->x0) * k, (g->y1 - g->y0) * k);
        // The atlas counts v downward and GlyphQuad upward, so the glyph's bottom, v1, goes first.
        q.uv = Vec4(g->u0, g->v1, g->u1, g->v0);
        out.push_back(q);
      }
      pen += g->advance * k;
    }
  }
  return out;
}

}  // namespace og
