// Ear clipping of an outline with openings: each opening is joined to the outline by a bridge
// (two coincident edges), which leaves one simple loop to clip.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/mesh_kit.h"

namespace og {

namespace {

float cross2(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float area(const std::vector<Vec2>& p) {
  float a = 0.f;
  for (size_t i = 0; i < p.size(); ++i) a += cross2(Vec2(0.f), p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// True when segments ab and cd cross at a point inside both (touching ends does not count).
bool crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = cross2(a, b, c), d2 = cross2(a, b, d), d3 = cross2(c, d, a), d4 = cross2(c, d, b);
  return ((d1 > 1e-9f && d2 < -1e-9f) || (d1 < -1e-9f && d2 > 1e-9f)) && ((d3 > 1e-9f && d4 < -1e-9f) || (d3 < -1e-9f && d4 > 1e-9f));
}

bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross2(a, b, p) > 1e-9f && cross2(b, c, p) > 1e-9f && cross2(c, a, p) > 1e-9f;
}

}  // namespace

std::vector<uint32_t> triangulatePolygon(const std::vector<Vec2>& outlineIn, const std::vector<std::vector<Vec2>>& holesIn,
                                         std::vector<Vec2>& points) {
  points.clear();
  std::vector<uint32_t> tris;
  if (outlineIn.size() < 3) return tris;
  // Work on indices into `points` so bridge corners keep one vertex each.
  std::vector<Vec2> outline = outlineIn;
  if (area(outline) < 0.f) std::reverse(outline.begin(), outline.end());
  std::vector<uint32_t> loop;
  for (const Vec2& p : outline) {
    loop.push_back(uint32_t(points.size()));
    points.push_back(p);
  }
  std::vector<std::vector<uint32_t>> holes;
  for (auto h : holesIn) {
    if (h.size() < 3) continue;
    if (area(h) > 0.f) std::reverse(h.begin(), h.end());
    holes.emplace_back();
    for (const Vec2& p : h) {
      holes.back().push_back(uint32_t(points.size()));
      points.push_back(p);
    }
  }
  // Rightmost openings first, each bridged from its rightmost corner to the nearest loop corner
  // whose bridge crosses no edge.
  auto maxX = [&](const std::vector<uint32_t>& h) {
    float x = -std::numeric_limits<float>::max();
    for (uint32_t i : h) x = std::max(x, points[i].x);
    return x;
  };
  std::sort(holes.begin(), holes.end(), [&](const auto& a, const auto& b) { return maxX(a) > maxX(b); });
  for (size_t hi = 0; hi < holes.size(); ++hi) {
    const auto& h = holes[hi];
    size_t m = 0;
    for (size_t i = 1; i < h.size(); ++i)
      if (points[h[i]].x > points[h[m]].x) m = i;
    const Vec2 M = points[h[m]];
    size_t best = loop.size();
    float bestD = std::numeric_limits<float>::max();
    for (size_t k = 0; k < loop.size(); ++k) {
      const Vec2 V = points[loop[k]];
      const float d = glm::length(V - M);
      if (d >= bestD) continue;
      bool clear = true;
      auto blocks = [&](const std::vector<uint32_t>& l) {
        for (size_t e = 0; e < l.size() && clear; ++e)
          if (crosses(M, V, points[l[e]], points[l[(e + 1) % l.size()]])) clear = false;
      };
      blocks(loop);
      for (size_t o = hi; o < holes.size(); ++o) blocks(holes[o]);
      if (clear) bestD = d, best = k;
    }
    if (best == loop.size()) continue;  // an opening outside the outline: left out
    std::vector<uint32_t> joined(loop.begin(), loop.begin() + long(best) + 1);
    for (size_t i = 0; i <= h.size(); ++i) joined.push_back(h[(m + i) % h.size()]);
    joined.push_back(loop[best]);
    joined.insert(joined.end(), loop.begin() + long(best) + 1, loop.end());
    loop = std::move(joined);
  }
  // Clip ears until a triangle is left; a loop that has no ear (bad input) ends the clipping.
  while (loop.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < loop.size(); ++i) {
      const size_t ip = (i + loop.size() - 1) % loop.size(), in = (i + 1) % loop.size();
      const Vec2 a = points[loop[ip]], b = points[loop[i]], c = points[loop[in]];
      if (cross2(a, b, c) <= 1e-9f) continue;
      bool empty = true;
      for (size_t k = 0; k < loop.size() && empty; ++k) {
        const Vec2 q = points[loop[k]];
        if (q == a || q == b || q == c) continue;
        if (inside(q, a, b, c)) empty = false;
      }
      if (!empty) continue;
      tris.insert(tris.end(), {loop[ip], loop[i], loop[in]});
      loop.erase(loop.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Collinear runs leave flat "ears"; drop their middle corner and go on.
      bool dropped = false;
      for (size_t i = 0; i < loop.size() && !dropped; ++i) {
        const size_t ip = (i + loop.size() - 1) % loop.size(), in = (i + 1) % loop.size();
        if (std::abs(cross2(points[loop[ip]], points[loop[i]], points[loop[in]])) <= 1e-9f) {
          loop.erase(loop.begin() + long(i));
          dropped = true;
        }
      }
      if (!dropped) break;
    }
  }
  if (loop.size() == 3 && cross2(points[loop[0]], points[loop[1]], points[loop[2]]) > 1e-9f)
    tris.insert(tris.end(), {loop[0], loop[1], loop[2]});
  return tris;
}

}  // namespace og
