/*
 * Computes pictures from "kit:" names and uploads them with mipmaps. generateTexture checks the
 * name and picks a painter; each painter gives paint a function that returns a colour for one
 * texel, built from hashed noise, cell patterns or distances to strokes. There is no random state:
 * the same coordinates and seed give the same value, so a name yields the same picture each time.
 * Row 0 is the bottom, at v near 0. uploadKitTexture then runs the picture through mipChain, which
 * the texture atlas uses as well.
 */
#include "platform/render/texture_kit.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/core/math.h"
#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"

namespace og {

namespace {

constexpr float kTau = 6.28318530718f;

// Mixes in unsigned arithmetic, where overflow wraps by definition, so negative coordinates are
// fine too.
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps 24 bits, as many as a float holds exactly, so the result covers 0 to 1 with both ends
// possible.
float random01(int x, int y, uint32_t seed) { return float(hash(x, y, seed) & 0xffffff) / float(0xffffff); }
// The remainder of a negative number is negative in C++, hence the second step: wrap(-1, 4) goes
// -1, 3, 3. n must be positive.
int wrap(int i, int n) { return ((i % n) + n) % n; }
// The slope is zero at 0 and at 1, so neighbouring noise cells meet without a visible crease.
float smooth(float t) { return t * t * (3.f - 2.f * t); }
// The edges a and b must differ, or this divides by zero. Halfway between them the result is 0.5.
float smoothstep(float a, float b, float x) { return smooth(std::clamp((x - a) / (b - a), 0.f, 1.f)); }

// Value noise on a lattice of px × py cells that repeats once across the unit square.
float noise(float u, float v, int px, int py, uint32_t seed) {
  const float x = u * float(px), y = v * float(py);
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = smooth(x - float(ix)), fy = smooth(y - float(iy));
  // Wrapping the lattice index makes the pattern repeat. With px 4 and u 0.95, x is 3.8, so the
  // blend runs from column 3 to column 4, which wraps to column 0, the one that u = 0 starts from.
  auto at = [&](int i, int j) { return random01(wrap(i, px), wrap(j, py), seed); };
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves of repeating noise from `period` cells up, 0..1.
float fbm(float u, float v, int period, int octaves, uint32_t seed) {
  // Each octave doubles the cells and halves the weight: period 4 with three octaves uses 4, 8 and
  // 16 cells weighted 1, 0.5 and 0.25. Dividing by their sum, 1.75, brings the result back to
  // 0..1. At least one octave is needed, or this is 0/0.
  float sum = 0.f, amp = 1.f, norm = 0.f;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise(u, v, period << o, period << o, seed + uint32_t(o) * 7919u);
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Distances to the nearest and second-nearest feature point of a repeating cell grid.
struct Cells {
  // Measured in cells, not in u and v. Where f2 - f1 nears zero the texel lies on the border
  // between two points' regions.
  float f1, f2;
  // Hash of the nearest point's cell, constant over its region, so callers can give each stone one
  // tone.
  uint32_t id;
};
Cells cells(float u, float v, int n, uint32_t seed) {
  const float x = u * float(n), y = v * float(n);
  const int cx = int(std::floor(x)), cy = int(std::floor(y));
  // The starting distance of 9 exceeds any found below, since points in the 3 × 3 block lie less
  // than 3 cells away.
  Cells c{9.f, 9.f, 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      // Randomness comes from the wrapped cell but the position from the unwrapped one. With n 18,
      // the right neighbour of column 17 is placed at 18 and uses column 0's offsets, so both
      // sides of the seam see the same point.
      const int gx = wrap(cx + i, n), gy = wrap(cy + j, n);
      const Vec2 p(float(cx + i) + random01(gx, gy, seed), float(cy + j) + random01(gx, gy, seed + 1));
      const float d = glm::length(p - Vec2(x, y));
      if (d < c.f1) {
        // The old nearest must move to second place before it is overwritten.
        c.f2 = c.f1;
        c.f1 = d;
        c.id = hash(gx, gy, seed + 2);
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  return c;
}

using Shader = std::function<Vec3(float u, float v, int x, int y)>;

Image paint(int w, int h, const Shader& f) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at texel centres, so u and v stay strictly between 0 and 1 and int(v * 4) in a
      // painter cannot reach 4. Painters may overshoot 1; the clamp keeps the bytes from wrapping
      // round.
      const Vec3 c = glm::clamp(f((float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h), x, y), Vec3(0.f), Vec3(1.f));
      uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = uint8_t(std::lround(c.r * 255.f));
      p[1] = uint8_t(std::lround(c.g * 255.f));
      p[2] = uint8_t(std::lround(c.b * 255.f));
      p[3] = 255;
    }
  return img;
}

// Strokes of the badge and plate lettering on a 4 × 6 grid, one polyline per list.
using Strokes = std::vector<std::vector<Vec2>>;
// Points have y up from the baseline. Returns null for a character without strokes; otherwise the
// pointer is into a static table and stays valid.
const Strokes* glyph(char c) {
  static const std::array<std::pair<char, Strokes>, 17> font = {{
      {'0', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}, {{0.6f, 0.8f}, {3.4f, 5.2f}}}},
      {'1', {{{1, 5}, {2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
      {'2', {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {0, 0}, {4, 0}}}},
      {'3', {{{0, 6}, {4, 6}, {4, 0}, {0, 0}}, {{1, 3}, {4, 3}}}},
      {'4', {{{3, 0}, {3, 6}, {0, 2}, {4, 2}}}},
      {'5', {{{4, 6}, {0, 6}, {0, 3.5f}, {3, 3.5f}, {4, 2.5f}, {4, 1}, {3, 0}, {0, 0}}}},
      {'6', {{{3.5f, 6}, {0, 6}, {0, 0}, {4, 0}, {4, 3}, {0, 3}}}},
      {'7', {{{0, 6}, {4, 6}, {1.5f, 0}}}},
      {'8', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {4, 3}}}},
      {'9', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 3}, {4, 3}}}},
      {'O', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}}},
      {'U', {{{0, 6}, {0, 0}, {4, 0}, {4, 6}}}},
      {'T', {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}},
      {'R', {{{0, 0}, {0, 6}, {4, 6}, {4, 3}, {0, 3}}, {{1.5f, 3}, {4, 0}}}},
      {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
      {'G', {{{4, 6}, {0, 6}, {0, 0}, {4, 0}, {4, 3}, {2, 3}}}},
      {'E', {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}}},
  }};
  for (const auto& [ch, s] : font)
    if (ch == c) return &s;
  return nullptr;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // Projects p onto the line and clamps to the segment, which rounds the stroke ends. For a
  // segment of zero length the floor on the divisor gives t = 0, the distance to a.
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.f, 1.f);
  return glm::length(p - (a + ab * t));
}

// Segments of `text` laid out from `origin` in pixels, each grid unit `unit` pixels.
std::vector<std::pair<Vec2, Vec2>> layout(const std::string& text, Vec2 origin, float unit) {
  std::vector<std::pair<Vec2, Vec2>> segs;
  float x = origin.x;
  for (char c : text) {
    if (const Strokes* g = glyph(c))
      for (const auto& line : *g)
        for (size_t i = 0; i + 1 < line.size(); ++i)
          segs.push_back({Vec2(x, origin.y) + line[i] * unit, Vec2(x, origin.y) + line[i + 1] * unit});
    // Glyphs are 4 units wide, so an advance of 6 leaves a gap of 2. A character without strokes
    // still advances and shows as a blank.
    x += unit * 6.f;
  }
  return segs;
}

// Coverage of strokes `width` pixels wide at pixel centre p.
float ink(const std::vector<std::pair<Vec2, Vec2>>& segs, Vec2 p, float width) {
  float d = 1e9f;
  for (const auto& [a, b] : segs) d = std::min(d, segmentDistance(p, a, b));
  // Fades over one pixel at the stroke's edge: for width 9, coverage is 1 at distance 4, 0.5 at
  // 4.5 and 0 at 5. With no segments d stays huge and the result is 0.
  return std::clamp(width * 0.5f - d + 0.5f, 0.f, 1.f);
}

Vec3 grey(float v) { return Vec3(v); }

Image numberPlate(const std::string& digits) {
  const int w = 256, h = 128;
  const float unit = 13.f;
  // The last digit has no gap after it, hence the 2 taken off. Two digits take 13 × 10 = 130
  // pixels and start at (256 - 130) / 2 = 63.
  const float textW = unit * (6.f * float(digits.size()) - 2.f);
  const auto segs = layout(digits, Vec2((float(w) - textW) * 0.5f, (float(h) - unit * 6.f) * 0.5f), unit);
  return paint(w, h, [&](float u, float v, int x, int y) {
    const float border = std::min({u, 1.f - u, (1.f - v), v}) * float(h);
    Vec3 c = border < 6.f ? grey(0.08f) : grey(0.93f - 0.04f * fbm(u, v, 4, 3, 11));
    return glm::mix(c, grey(0.07f), ink(segs, Vec2(float(x) + 0.5f, float(y) + 0.5f), 9.f));
  });
}

Image makersMark() {
  const int w = 512, h = 128;
  const float unit = 11.f;
  const auto text = layout("OUTRIGGER", Vec2(150.f, (float(h) - unit * 6.f) * 0.5f), unit);
  // The badge: a crane's mast, jib and hanging hook inside a ring.
  const std::vector<std::pair<Vec2, Vec2>> jib = {{{52, 22}, {52, 104}}, {{40, 22}, {64, 22}}, {{52, 104}, {118, 86}},
                                                  {{52, 78}, {118, 86}},  {{110, 84}, {110, 50}}, {{104, 50}, {116, 50}}};
  const Vec3 navy(0.07f, 0.12f, 0.22f), gold(0.98f, 0.76f, 0.1f);
  return paint(w, h, [&](float, float, int x, int y) {
    const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
    Vec3 c = navy;
    // Distance to a circle of radius 56 about (72, 64). The next line paints it fully up to 3
    // pixels either side and fades it out by 4.
    const float ring = std::abs(glm::length(p - Vec2(72, 64)) - 56.f);
    c = glm::mix(c, gold, std::clamp(4.f - ring, 0.f, 1.f));
    c = glm::mix(c, gold, ink(jib, p, 7.f));
    c = glm::mix(c, Vec3(0.95f), ink(text, p, 7.f));
    // Tested last, so the 4-pixel gold rim covers whatever was drawn beneath it.
    const float edge = std::min({p.x, float(w) - p.x, p.y, float(h) - p.y});
    return edge < 4.f ? gold : c;
  });
}

// Noise and cell counts are whole numbers per tile, which is what lets the patterns meet at
// opposite edges; a fractional count would show a seam. Grain keyed on x and y has no period, but
// neighbouring texels are unrelated anyway, so its edge does not show.
Image tileable(const std::string& kind) {
  const int n = 256;
  if (kind == "asphalt")
    return paint(n, n, [](float u, float v, int x, int y) {
      const float big = fbm(u, v, 4, 3, 1), grain = random01(x, y, 2), speck = random01(x, y, 3);
      float g = 0.30f + 0.08f * (big - 0.5f) + 0.07f * (grain - 0.5f);
      // speck is evenly spread over 0..1, so about 1.5% of texels turn into light chips and 1%
      // into dark pits.
      if (speck > 0.985f) g += 0.18f;
      if (speck < 0.01f) g -= 0.08f;
      return Vec3(g, g * 0.99f, g * 0.97f);
    });
  if (kind == "gravel")
    return paint(n, n, [](float u, float v, int x, int y) {
      const Cells c = cells(u, v, 18, 5);
      // gap is 0 on the border between stones and 1 once f2 - f1 reaches 0.12, so the dark filling
      // shows only along the borders.
      const float tone = float(c.id & 255) / 255.f, gap = smoothstep(0.02f, 0.12f, c.f2 - c.f1);
      const Vec3 stone = glm::mix(Vec3(0.52f, 0.5f, 0.46f), Vec3(0.74f, 0.7f, 0.62f), tone) * (1.05f - 0.35f * c.f1);
      return glm::mix(Vec3(0.22f, 0.2f, 0.18f), stone, gap) * (0.94f + 0.12f * random01(x, y, 6));
    });
  if (kind == "grass")
    return paint(n, n, [](float u, float v, int x, int y) {
      // 128 cells across and 24 up make the blade noise 2 texels wide and about 11 tall, which
      // reads as upright strokes.
      const float patch = fbm(u, v, 4, 4, 7), blade = noise(u, v, 128, 24, 8), fine = random01(x, y, 9);
      Vec3 c = glm::mix(Vec3(0.24f, 0.4f, 0.12f), Vec3(0.42f, 0.47f, 0.18f), patch);
      c *= 0.82f + 0.3f * blade + 0.08f * fine;
      const float bare = smoothstep(0.66f, 0.74f, fbm(u, v, 2, 3, 10));
      return glm::mix(c, Vec3(0.42f, 0.34f, 0.22f) * (0.9f + 0.2f * fine), bare * 0.7f);
    });
  if (kind == "concrete")
    return paint(n, n, [](float u, float v, int x, int y) {
      float g = 0.66f + 0.07f * (fbm(u, v, 8, 4, 12) - 0.5f) + 0.04f * (random01(x, y, 13) - 0.5f);
      if (random01(x, y, 14) > 0.994f) g -= 0.15f;
      // Joints cross the middle of the tile so that repeats line up without a seam.
      const float jx = std::abs(float(x) + 0.5f - float(n) * 0.5f), jy = std::abs(float(y) + 0.5f - float(n) * 0.5f);
      // With n 256, columns 127 and 128 lie 0.5 from the middle and get the full joint, 126 and
      // 129 lie 1.5 away and get about 0.74, and the next ones get none.
      const float joint = 1.f - smoothstep(1.f, 2.5f, std::min(jx, jy));
      g = g * (1.f - 0.45f * joint);
      return Vec3(g, g * 0.985f, g * 0.96f);
    });
  if (kind == "rubber")
    return paint(n, n, [](float u, float v, int x, int y) {
      const float g = 0.1f + 0.03f * fbm(u, v, 16, 3, 15) + 0.02f * random01(x, y, 16);
      return grey(g);
    });
  if (kind == "glass")
    return paint(n, n, [](float u, float v, int, int) {
      // Two whole cycles along u and along v bring the sine back to its start at the tile's edges.
      const float streak = 0.5f + 0.5f * std::sin(kTau * (u + v) * 2.f);
      return Vec3(0.78f, 0.86f, 0.9f) * (0.9f + 0.1f * streak + 0.03f * fbm(u, v, 8, 2, 17));
    });
  if (kind == "hazard")
    return paint(n, n, [](float u, float v, int x, int y) {
      const float s = (u + v) * 4.f, f = s - std::floor(s);
      // Anti-aliased stripe edges, half a pixel wide in stripe units.
      const float aa = 4.f / float(n);
      // Yellow fills the first half of each period. The third term starts the next stripe early:
      // just below f = 1 it climbs to 0.5, the value the first term has at f = 0, so the edge
      // stays smooth where f jumps back.
      const float yellow = smoothstep(-aa, aa, f) - smoothstep(0.5f - aa, 0.5f + aa, f) + smoothstep(1.f - aa, 1.f + aa, f);
      Vec3 c = glm::mix(grey(0.06f), Vec3(0.96f, 0.74f, 0.04f), yellow);
      const float wear = smoothstep(0.7f, 0.78f, fbm(u, v, 8, 4, 18));
      return glm::mix(c, grey(0.45f), wear * 0.6f) * (0.95f + 0.08f * random01(x, y, 19));
    });
  if (kind == "dirt")
    return paint(n, n, [](float u, float v, int x, int y) {
      // Worked ground: compacted soil, loose stones, ruts, and grass surviving in patches.
      const float soil = fbm(u, v, 4, 4, 32), rut = noise(u, v, 16, 2, 33);
      Vec3 c = glm::mix(Vec3(0.42f, 0.35f, 0.26f), Vec3(0.58f, 0.5f, 0.38f), soil);
      c *= 0.9f + 0.2f * rut;
      const Cells st = cells(u, v, 24, 34);
      // Stones are small discs about the feature points: solid to 0.05 of a cell and gone by 0.18,
      // roughly 2 texels at 24 cells a tile. Grass is mixed in later and so grows over them.
      const float stone = 1.f - smoothstep(0.05f, 0.18f, st.f1);
      c = glm::mix(c, Vec3(0.62f, 0.6f, 0.56f) * (0.8f + 0.3f * float(st.id & 255) / 255.f), stone * 0.55f);
      const float grass = smoothstep(0.6f, 0.7f, fbm(u, v, 2, 3, 35)) * (0.6f + 0.4f * noise(u, v, 128, 24, 36));
      c = glm::mix(c, Vec3(0.3f, 0.4f, 0.16f), grass * 0.8f);
      return c * (0.93f + 0.12f * random01(x, y, 37));
    });
  if (kind == "planks")
    return paint(n, n, [n](float u, float v, int x, int y) {
      // Four sawn boards a tile, grain running along u, a dark gap between boards.
      const float b = v * 4.f - std::floor(v * 4.f);
      const int board = int(v * 4.f);
      // b runs 0..1 within a board; the factor 0.25 turns its distance to the edge back into tile
      // units, so the gap fades over 3 texels on either side.
      const float gap = 1.f - smoothstep(0.f, 3.f / float(n), std::min(b, 1.f - b) * 0.25f);
      const float grain = noise(u, v, 4, 64, 38 + uint32_t(board));
      // The last term depends on the board alone and shifts its whole tone. The weight can
      // slightly pass 1, which the clamp in paint absorbs.
      Vec3 c = glm::mix(Vec3(0.55f, 0.4f, 0.24f), Vec3(0.75f, 0.6f, 0.4f), 0.5f + 0.5f * (grain - 0.5f) + 0.3f * random01(board, 0, 39));
      c *= 0.9f + 0.15f * fbm(u, v, 8, 3, 40);
      return c * (1.f - 0.6f * gap) * (0.96f + 0.06f * random01(x, y, 41));
    });
  if (kind == "facade")
    return paint(n, n, [n](float u, float v, int x, int y) {
      // Four storeys of four windows a tile: glass bands with a sky sheen over concrete piers.
      const float cu = u * 4.f - std::floor(u * 4.f), cv = v * 4.f - std::floor(v * 4.f);
      const float aa = 4.f / float(n);
      // Each difference of two steps is 1 only between its edges, and the product keeps where both
      // hold: 0.14 to 0.86 across the cell and 0.3 to 0.9 up it.
      const float glass = (smoothstep(0.14f - aa, 0.14f + aa, cu) - smoothstep(0.86f - aa, 0.86f + aa, cu)) *
                          (smoothstep(0.3f - aa, 0.3f + aa, cv) - smoothstep(0.9f - aa, 0.9f + aa, cv));
      const float wall = 0.7f + 0.06f * (fbm(u, v, 8, 3, 26) - 0.5f);
      // Numbers the windows 0 to 15 so that each gets one brightness: u 0.6 and v 0.3 give 2 + 4 ×
      // 1 = 6.
      const int cell = int(u * 4.f) + 4 * int(v * 4.f);
      const float lit = random01(cell, 0, 27);
      const Vec3 pane = glm::mix(Vec3(0.22f, 0.3f, 0.38f), Vec3(0.5f, 0.6f, 0.7f), cv) * (0.8f + 0.35f * lit);
      return glm::mix(Vec3(wall, wall * 0.98f, wall * 0.95f), pane, glass) * (0.97f + 0.04f * random01(x, y, 28));
    });
  if (kind == "hoarding")
    return paint(n, n, [n](float u, float v, int x, int y) {
      // Painted plywood boards with a joint every quarter and a hazard band along the foot.
      const float b = u * 4.f - std::floor(u * 4.f);
      const float joint = 1.f - smoothstep(0.f, 3.f / float(n), std::min(b, 1.f - b) * 0.25f);
      Vec3 c = Vec3(0.93f, 0.93f, 0.9f) * (0.95f + 0.06f * fbm(u, v, 8, 3, 29));
      const float band = smoothstep(0.1f, 0.11f, v) - smoothstep(0.2f, 0.21f, v);
      c = glm::mix(c, Vec3(0.08f, 0.42f, 0.2f), smoothstep(0.88f, 0.89f, v));
      c = glm::mix(c, Vec3(0.96f, 0.74f, 0.04f), band);
      // Applied after the green top strip and the yellow band, so the joints run through the paint
      // as well.
      c *= 1.f - 0.35f * joint;
      const float grime = (1.f - smoothstep(0.f, 0.12f, v)) * fbm(u, v, 16, 3, 30);
      return c * (1.f - 0.35f * grime) * (0.97f + 0.04f * random01(x, y, 31));
    });
  if (kind == "marking")
    return paint(n, n, [](float u, float v, int x, int y) {
      const float wear = smoothstep(0.64f, 0.74f, fbm(u, v, 8, 4, 20));
      return glm::mix(grey(0.94f), grey(0.45f), wear * 0.8f) * (0.94f + 0.06f * random01(x, y, 21));
    });
  // Reached only by a kind without a branch above; generateTexture rejects unknown names and
  // handles "paint" and "mark" itself.
  return {};
}

Image paintedMetal() {
  const int n = 256;
  return paint(n, n, [](float u, float v, int x, int y) {
    Vec3 c = grey(0.95f + 0.05f * (fbm(u, v, 8, 3, 22) - 0.5f));
    // Bare metal shows through where the edge is close and the noise is high: chipped edges.
    const float edge = std::min({u, 1.f - u, v, 1.f - v});
    // The edge term adds 0.3 at the very edge, nothing at 0.05 and takes away more further in.
    // Noise of 0.6 thus chips at the rim (0.9), but past about 0.077 even noise of 1 stays below
    // the 0.84 threshold.
    const float chip = fbm(u, v, 16, 4, 23) + (0.05f - edge) * 6.f;
    c = glm::mix(c, Vec3(0.5f, 0.5f, 0.52f), smoothstep(0.84f, 0.88f, chip));
    // Grime settles along the bottom.
    c *= 1.f - 0.1f * (1.f - smoothstep(0.f, 0.2f, v)) * fbm(u, v, 8, 2, 24);
    return c * (0.98f + 0.04f * random01(x, y, 25));
  });
}

// Decodes the sRGB curve, so that averages are taken on amounts of light; toSrgb is its inverse.
float toLinear(uint8_t v) {
  const float c = float(v) / 255.f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
uint8_t toSrgb(float c) {
  c = std::clamp(c, 0.f, 1.f);
  const float e = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
  return uint8_t(std::lround(e * 255.f));
}

// The renderer shades in display space, as the material colours are written, so the pixels go
// up as they are; only the mipmaps, which average, are made here in linear light.
class KitTexture : public Texture {
 public:
  // Fills id_ itself instead of calling allocate, whose glGenerateMipmap would replace the levels
  // averaged in linear light. Without a context only the size is kept.
  explicit KitTexture(const Image& img) : Texture(img.width, img.height, TextureFormat::RGBA8) {
    if (!GraphicsContext::available()) return;
    const std::vector<Image> levels = mipChain(img);
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < levels.size(); ++i)
      glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   levels[i].rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The chain has at least the full-size level, so the subtraction cannot wrap below zero.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size() - 1));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
};

}  // namespace

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool isKitTextureName(const std::string& name) { return name.rfind("kit:", 0) == 0; }

// Writes error only when it returns false. The number is taken as text, so leading zeros are kept
// and drawn.
bool checkKitTextureName(const std::string& name, std::string& error) {
  if (!isKitTextureName(name)) {
    error = "texture \"" + name + "\" is not a kit: texture";
    return false;
  }
  const std::string kind = name.substr(4);
  if (kind.rfind("number ", 0) == 0) {
    const std::string digits = kind.substr(7);
    if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      error = "texture \"" + name + "\": a number plate takes one to four digits";
      return false;
    }
    return true;
  }
  // A new kind must be added here, in the message below and as a branch in tileable or
  // generateTexture; listed here alone, it would pass the check and yield an empty picture.
  static const char* kKinds[] = {"asphalt", "gravel", "grass", "concrete", "rubber", "glass", "hazard", "marking", "dirt", "planks", "facade", "hoarding", "paint", "mark"};
  for (const char* k : kKinds)
    if (kind == k) return true;
  error = "texture \"" + name +
          "\": no such kit texture (asphalt, gravel, grass, concrete, rubber, glass, hazard, marking, dirt, planks, facade, hoarding, paint, mark, number N)";
  return false;
}

// On failure out is left untouched.
bool generateTexture(const std::string& name, Image& out, std::string& error) {
  if (!checkKitTextureName(name, error)) return false;
  const std::string kind = name.substr(4);
  if (kind.rfind("number ", 0) == 0) out = numberPlate(kind.substr(7));
  else if (kind == "mark") out = makersMark();
  else if (kind == "paint") out = paintedMetal();
  else out = tileable(kind);
  return true;
}

// Level 0 is a copy of the input, and halving goes on until both sides are 1: 256×128 gives 9
// levels. Odd sizes round down, so 5 becomes 2 and the last column is not read.
std::vector<Image> mipChain(const Image& image) {
  std::vector<Image> levels{image};
  while (levels.back().width > 1 || levels.back().height > 1) {
    const Image& a = levels.back();
    Image b;
    b.width = std::max(1, a.width / 2);
    b.height = std::max(1, a.height / 2);
    b.rgba.resize(size_t(b.width) * size_t(b.height) * 4);
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        for (int c = 0; c < 4; ++c) {
          float sum = 0.f;
          for (int k = 0; k < 4; ++k) {
            // k picks one texel of the 2 × 2 block, bit 0 across and bit 1 up. The clamp matters
            // once a side has shrunk to 1, where the same row or column is read twice.
            const int sx = std::min(a.width - 1, x * 2 + (k & 1)), sy = std::min(a.height - 1, y * 2 + (k >> 1));
            const uint8_t v = a.at(sx, sy)[c];
            // Alpha is coverage and averages as it is. Colour goes through linear light: two black
            // and two white texels average to 188, where averaging the bytes would give a darker
            // 128.
            sum += c == 3 ? float(v) / 255.f : toLinear(v);
          }
          b.rgba[(size_t(y) * size_t(b.width) + size_t(x)) * 4 + size_t(c)] =
              c == 3 ? uint8_t(std::lround(sum * 0.25f * 255.f)) : toSrgb(sum * 0.25f);
        }
    // Must come after the last use of a, because growing the vector may move the level it refers
    // to.
    levels.push_back(std::move(b));
  }
  return levels;
}

std::unique_ptr<Texture> uploadKitTexture(const Image& image, const std::string& name) {
  auto t = std::make_unique<KitTexture>(image);
  t->setName(name);
  return t;
}

}  // namespace og
