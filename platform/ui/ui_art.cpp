/*
 * Draws the interface's built-in pictures from distance formulas into square RGBA images.
 * drawUiArt picks a formula by name, looking up `icon:` names in a table, and render samples it
 * once per pixel and turns distance into alpha. Shapes are combined from small primitives:
 * std::min joins them, std::max with a negated distance cuts one out of another, and subtracting a
 * constant grows one and rounds its corners. The icon table is built on first use and only read
 * after that, so one icon can draw another by name.
 */
#include "platform/ui/ui_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/geometric.hpp>

#include "platform/core/math.h"

namespace og {

namespace {

// Every shape is a signed distance in picture units (the square spans -1..1, y up); coverage
// comes from the distance over one pixel, so edges are smooth at any size the texture is drawn.
using Shape = std::function<float(Vec2)>;

constexpr float kPi = 3.14159265f;

// Distance to a stroke with round ends; `width` is its full width. h is how far along a to b the
// nearest point lies, held to 0..1. For p (0, 0.3), a (-0.5, 0), b (0.5, 0) and width 0.2, h is
// 0.5 and the result is 0.3 - 0.1 = 0.2. The ends must differ, or h divides zero by zero.
float seg(Vec2 p, Vec2 a, Vec2 b, float width) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - width * 0.5f;
}
float disc(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// The abs measures from the circle line on both sides. With r 0.6 and width 0.16, a point 0.5 from
// the centre gives 0.1 - 0.08 = 0.02, just outside the band.
float ring(Vec2 p, Vec2 c, float r, float width) { return std::abs(glm::length(p - c) - r) - width * 0.5f; }
// `lo` must not exceed `hi` on either axis, or the half size h turns negative.
float box(Vec2 p, Vec2 lo, Vec2 hi) {
  const Vec2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  // d is how far p lies beyond each pair of sides. Outside, the positive parts give the distance
  // to the nearest side or corner; inside, both are negative and the larger one is the distance to
  // the nearest side.
  const Vec2 d = glm::abs(p - c) - h;
  return glm::length(glm::max(d, Vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f);
}
// A ring from angle a0 to a1 (degrees, counter-clockwise, a1 > a0) with round ends.
float arc(Vec2 p, Vec2 c, float r, float width, float a0, float a1) {
  const Vec2 d = p - c;
  // atan2 gives -180 to 180, and the loop below lifts that to the first turn at or past a0. For an
  // arc from 180 to 450, a point at 0 degrees becomes 360 and is on the arc, while one at 135
  // becomes 495 and falls in the gap. Angles are only raised, so a0 should not be below -180.
  float a = std::atan2(d.y, d.x) * 180.f / kPi;
  while (a < a0) a += 360.f;
  if (a <= a1) return ring(p, c, r, width);
  auto end = [&](float deg) { return c + r * Vec2(std::cos(deg * kPi / 180.f), std::sin(deg * kPi / 180.f)); };
  // In the gap the nearest part of the arc is one of its two ends, and a disc of half the width
  // there rounds it off.
  return std::min(glm::length(p - end(a0)), glm::length(p - end(a1))) - width * 0.5f;
}
// Signed distance to a simple polygon (after Inigo Quilez).
float poly(Vec2 p, const std::vector<Vec2>& v) {
  // d stays a squared distance until the return, so one square root serves all the edges.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    // Flips the sign for each edge crossed by a level line running right from p, so an odd number
    // of crossings means inside. Using >= at one end and < at the other counts a vertex level with
    // p only once. Upward and downward edges are both handled, so the points may run either way
    // round.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// A triangle `size` long and 1.5 times `size` wide at its base; `dir` must have length 1. With the
// tip at (0.8, 0), dir (1, 0) and size 0.6, the base corners are (0.2, 0.45) and (0.2, -0.45).
float head(Vec2 p, Vec2 tip, Vec2 dir, float size) {
  const Vec2 n(-dir.y, dir.x);
  return poly(p, {tip, tip - dir * size + n * size * 0.75f, tip - dir * size - n * size * 0.75f});
}
// The shaft stops 0.7 of the head's length short of the tip, so its round end is hidden inside the
// head and does not blunt the point. `from` and `to` must differ, since a zero vector cannot be
// normalized.
float arrow(Vec2 p, Vec2 from, Vec2 to, float width = 0.16f, float size = 0.36f) {
  const Vec2 dir = glm::normalize(to - from);
  return std::min(seg(p, from, to - dir * size * 0.7f, width), head(p, to, dir, size));
}
// The arc runs from the left, under the bottom and up to 450 degrees, which is the top of its
// circle at `at` + (0, 0.05). The straight shank ends at that same point, so moving one means
// moving the other. The gap at the upper left is the hook's mouth.
float hook(Vec2 p, Vec2 at) {
  return std::min({seg(p, at + Vec2(0, 0.55f), at + Vec2(0, 0.05f), 0.12f), arc(p, at + Vec2(0, -0.2f), 0.25f, 0.13f, 180.f, 450.f),
                   disc(p, at + Vec2(0, 0.62f), 0.1f)});
}
// A gap from x = 0.3 to 0.36 keeps the long low box apart from the tall one. The \"crane\" icon
// reuses this shape with p scaled by 1.15 and divides the result by 1.15, which keeps the distance
// in picture units.
float truck(Vec2 p) {
  const float wheels = std::min(disc(p, {-0.5f, -0.42f}, 0.17f), disc(p, {0.5f, -0.42f}, 0.17f));
  return std::min({box(p, {-0.88f, -0.3f}, {0.3f, 0.1f}), box(p, {0.36f, -0.3f}, {0.88f, 0.42f}), wheels});
}
// Mirroring the sample point mirrors the picture, so slew_right needs no drawing of its own.
Vec2 flipX(Vec2 p) { return {-p.x, p.y}; }

// Ten corners 36 degrees apart, starting straight up and alternating between radius 0.9 for the
// tips and 0.38 for the notches.
float star(Vec2 p) {
  std::vector<Vec2> v;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2.f + float(i) * kPi / 5.f, r = i % 2 ? 0.38f : 0.9f;
    v.push_back(r * Vec2(std::cos(a), std::sin(a)));
  }
  return poly(p, v);
}
// Turns the sample point back by each tooth's angle, so the one box on the x axis serves for all
// eight teeth. Teeth start at 0.45, well inside the 0.58 disc, which leaves no seam. The hole is
// cut last so that it goes through everything.
float gear(Vec2 p) {
  float d = disc(p, {0, 0}, 0.58f);
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * kPi / 4.f;
    const Vec2 q(std::cos(a) * p.x + std::sin(a) * p.y, -std::sin(a) * p.x + std::cos(a) * p.y);
    d = std::min(d, box(q, {0.45f, -0.14f}, {0.86f, 0.14f}));
  }
  return std::max(d, -disc(p, {0, 0}, 0.24f));
}

using IconTable = std::map<std::string, Shape>;
// Declared early because slew_right looks up slew_left through it. That call happens when the icon
// is drawn, not while the table is being built; calling it during the build would re-enter the
// static's initialization.
const IconTable& icons();

// The crane controls: slew, boom, telescope, rope, hook, legs and jacks.
IconTable craneIcons() {
  // Opposite controls repeat the same fixed parts with the arrow reversed, so a change to one of a
  // pair usually belongs in the other as well.
  return {
      {"left", [](Vec2 p) { return arrow(p, {0.8f, 0}, {-0.8f, 0}, 0.2f, 0.6f); }},
      {"right", [](Vec2 p) { return arrow(p, {-0.8f, 0}, {0.8f, 0}, 0.2f, 0.6f); }},
      {"up", [](Vec2 p) { return arrow(p, {0, -0.8f}, {0, 0.8f}, 0.2f, 0.6f); }},
      {"down", [](Vec2 p) { return arrow(p, {0, 0.8f}, {0, -0.8f}, 0.2f, 0.6f); }},
      {"slew_left",
       [](Vec2 p) {
         // The turntable seen from above, turning anticlockwise.
         return std::min({arc(p, {0, 0}, 0.62f, 0.16f, -60.f, 160.f), head(p, {-0.72f, -0.1f}, glm::normalize(Vec2(-0.15f, -1.f)), 0.42f),
                          disc(p, {0, 0}, 0.16f)});
       }},
      {"slew_right", [](Vec2 p) { return icons().at("slew_left")(flipX(p)); }},
      {"boom_up",
       [](Vec2 p) {
         // The disc sits on the lower end of the stroke to mark the pivot. boom_down draws the
         // same boom and swaps only the arrow's ends.
         return std::min({seg(p, {-0.8f, -0.7f}, {0.35f, 0.55f}, 0.2f), disc(p, {-0.8f, -0.7f}, 0.17f),
                          arrow(p, {0.62f, -0.75f}, {0.62f, 0.1f}, 0.13f, 0.34f)});
       }},
      {"boom_down",
       [](Vec2 p) {
         return std::min({seg(p, {-0.8f, -0.7f}, {0.35f, 0.55f}, 0.2f), disc(p, {-0.8f, -0.7f}, 0.17f),
                          arrow(p, {0.62f, 0.1f}, {0.62f, -0.75f}, 0.13f, 0.34f)});
       }},
      {"tele_out",
       [](Vec2 p) {
         return std::min({box(p, {-0.9f, -0.55f}, {0.1f, -0.15f}), box(p, {0.1f, -0.46f}, {0.85f, -0.24f}),
                          arrow(p, {-0.5f, 0.42f}, {0.85f, 0.42f}, 0.13f, 0.34f)});
       }},
      {"tele_in",
       [](Vec2 p) {
         // Besides the reversed arrow, the thinner section ends at x = 0.5 here and at 0.85 in
         // tele_out.
         return std::min({box(p, {-0.9f, -0.55f}, {0.1f, -0.15f}), box(p, {0.1f, -0.46f}, {0.5f, -0.24f}),
                          arrow(p, {0.85f, 0.42f}, {-0.5f, 0.42f}, 0.13f, 0.34f)});
       }},
      {"rope_down", [](Vec2 p) { return std::min({hook(p, {-0.25f, 0.1f}), seg(p, {-0.25f, 0.7f}, {-0.25f, 0.95f}, 0.08f), arrow(p, {0.55f, 0.7f}, {0.55f, -0.75f}, 0.13f, 0.34f)}); }},
      {"rope_up", [](Vec2 p) { return std::min({hook(p, {-0.25f, 0.1f}), seg(p, {-0.25f, 0.7f}, {-0.25f, 0.95f}, 0.08f), arrow(p, {0.55f, -0.75f}, {0.55f, 0.7f}, 0.13f, 0.34f)}); }},
      {"hook_free", [](Vec2 p) { return std::min(hook(p, {0.25f, -0.05f}), arrow(p, {-0.55f, 0.7f}, {-0.55f, -0.7f}, 0.13f, 0.34f)); }},
      {"hook_stow",
       [](Vec2 p) {
         // The hook's top disc reaches y = 0.57, leaving a gap of 0.05 below the bar that starts
         // at 0.62.
         return std::min({hook(p, {0.25f, -0.15f}), box(p, {-0.1f, 0.62f}, {0.6f, 0.8f}), arrow(p, {-0.55f, -0.7f}, {-0.55f, 0.7f}, 0.13f, 0.34f)});
       }},
      {"legs_out",
       [](Vec2 p) {
         return std::min({box(p, {-0.35f, -0.05f}, {0.35f, 0.35f}), arrow(p, {0.3f, -0.45f}, {0.92f, -0.45f}, 0.12f, 0.3f),
                          arrow(p, {-0.3f, -0.45f}, {-0.92f, -0.45f}, 0.12f, 0.3f), box(p, {-0.9f, -0.9f}, {0.9f, -0.8f})});
       }},
      {"legs_in",
       [](Vec2 p) {
         return std::min({box(p, {-0.35f, -0.05f}, {0.35f, 0.35f}), arrow(p, {0.92f, -0.45f}, {0.42f, -0.45f}, 0.12f, 0.3f),
                          arrow(p, {-0.92f, -0.45f}, {-0.42f, -0.45f}, 0.12f, 0.3f), box(p, {-0.9f, -0.9f}, {0.9f, -0.8f})});
       }},
      {"jacks_down",
       [](Vec2 p) {
         return std::min({box(p, {-0.5f, 0.55f}, {0.2f, 0.8f}), box(p, {-0.25f, -0.45f}, {-0.05f, 0.55f}), box(p, {-0.45f, -0.6f}, {0.15f, -0.45f}),
                          box(p, {-0.9f, -0.9f}, {0.9f, -0.8f}), arrow(p, {0.62f, 0.75f}, {0.62f, -0.55f}, 0.13f, 0.32f)});
       }},
      {"jacks_up",
       [](Vec2 p) {
         // The foot and the lower end of the post sit 0.15 higher than in jacks_down, while the
         // top box and the ground bar stay put.
         return std::min({box(p, {-0.5f, 0.55f}, {0.2f, 0.8f}), box(p, {-0.25f, -0.3f}, {-0.05f, 0.55f}), box(p, {-0.45f, -0.45f}, {0.15f, -0.3f}),
                          box(p, {-0.9f, -0.9f}, {0.9f, -0.8f}), arrow(p, {0.62f, -0.55f}, {0.62f, 0.75f}, 0.13f, 0.32f)});
       }},
  };
}

// Driving, menus and the machines.
IconTable interfaceIcons() {
  return {
      {"power", [](Vec2 p) { return std::min(arc(p, {0, -0.08f}, 0.6f, 0.16f, 125.f, 415.f), seg(p, {0, 0.05f}, {0, 0.85f}, 0.16f)); }},
      {"truck", [](Vec2 p) { return truck(p); }},
      {"crane", [](Vec2 p) { return std::min({truck(p * 1.15f + Vec2(0, 0.45f)) / 1.15f, seg(p, {-0.55f, 0.05f}, {0.8f, 0.85f}, 0.14f), seg(p, {0.8f, 0.85f}, {0.8f, 0.4f}, 0.05f)}); }},
      {"wheel",
       [](Vec2 p) {
         return std::min({ring(p, {0, 0}, 0.72f, 0.17f), disc(p, {0, 0}, 0.2f), seg(p, {-0.7f, 0.05f}, {0.7f, 0.05f}, 0.14f),
                          seg(p, {0, 0}, {0, -0.7f}, 0.14f)});
       }},
      {"light",
       [](Vec2 p) {
         // The max with p.x + 0.2 keeps the half of the disc left of x = -0.2, which makes a
         // D-shaped lamp.
         const float lamp = std::max(disc(p, {-0.2f, 0}, 0.55f), p.x - (-0.2f));
         return std::min({std::max(lamp, -p.x - 0.8f), box(p, {-0.25f, -0.55f}, {-0.12f, 0.55f}), seg(p, {0.15f, 0.45f}, {0.85f, 0.55f}, 0.12f),
                          seg(p, {0.15f, 0}, {0.85f, 0}, 0.12f), seg(p, {0.15f, -0.45f}, {0.85f, -0.55f}, 0.12f)});
       }},
      {"light_off",
       [](Vec2 p) {
         // The same lamp as \"light\", with a diagonal stroke in place of the three beams.
         const float lamp = std::max(disc(p, {-0.2f, 0}, 0.55f), p.x - (-0.2f));
         return std::min({std::max(lamp, -p.x - 0.8f), box(p, {-0.25f, -0.55f}, {-0.12f, 0.55f}), seg(p, {-0.85f, -0.85f}, {0.85f, 0.85f}, 0.14f)});
       }},
      {"blink",
       [](Vec2 p) {
         // The inner triangle is cut from the outer one to leave a frame, then a small solid
         // triangle is joined in the middle. Joining before the cut would remove it again.
         const std::vector<Vec2> outer{{0, 0.9f}, {0.92f, -0.72f}, {-0.92f, -0.72f}}, inner{{0, 0.48f}, {0.55f, -0.5f}, {-0.55f, -0.5f}};
         return std::min(std::max(poly(p, outer), -poly(p, inner)), poly(p, {{0, 0.2f}, {0.25f, -0.3f}, {-0.25f, -0.3f}}));
       }},
      {"camera",
       [](Vec2 p) {
         // Subtracting 0.06 rounds the body's corners and grows it to x = 0.91 on each side.
         const float body = std::min(box(p, {-0.85f, -0.55f}, {0.85f, 0.35f}) - 0.06f, box(p, {-0.35f, 0.3f}, {0.25f, 0.55f}));
         // Cutting a 0.36 disc and putting back one of 0.22 leaves a clear ring 0.14 wide around
         // the lens.
         return std::min(std::max(body, -disc(p, {0, -0.1f}, 0.36f)), disc(p, {0, -0.1f}, 0.22f));
       }},
      {"help",
       [](Vec2 p) { return std::min({arc(p, {0, 0.32f}, 0.34f, 0.17f, -90.f, 180.f), seg(p, {0, -0.02f}, {0, -0.3f}, 0.17f), disc(p, {0, -0.66f}, 0.12f)}); }},
      {"pause", [](Vec2 p) { return std::min(box(p, {-0.6f, -0.75f}, {-0.18f, 0.75f}), box(p, {0.18f, -0.75f}, {0.6f, 0.75f})); }},
      {"play", [](Vec2 p) { return poly(p, {{-0.55f, 0.8f}, {0.8f, 0}, {-0.55f, -0.8f}}); }},
      {"back", [](Vec2 p) { return std::min(arrow(p, {0.4f, 0.2f}, {-0.85f, 0.2f}, 0.18f, 0.5f), arc(p, {0.4f, -0.2f}, 0.4f, 0.18f, -90.f, 90.f)); }},
      {"lock",
       [](Vec2 p) {
         // The hole is cut from the body before the arc is joined, so it cannot affect the
         // shackle.
         return std::min(std::max(box(p, {-0.6f, -0.85f}, {0.6f, 0.1f}) - 0.04f, -disc(p, {0, -0.38f}, 0.13f)), arc(p, {0, 0.12f}, 0.38f, 0.16f, 0.f, 180.f));
       }},
      {"star", [](Vec2 p) { return star(p); }},
      {"attach", [](Vec2 p) { return std::min({hook(p, {-0.3f, -0.05f}), box(p, {0.25f, 0.3f}, {0.9f, 0.45f}), box(p, {0.5f, 0.05f}, {0.65f, 0.7f})}); }},
      {"detach",
       [](Vec2 p) { return std::min({hook(p, {-0.3f, -0.05f}), seg(p, {0.3f, 0.1f}, {0.85f, 0.65f}, 0.14f), seg(p, {0.3f, 0.65f}, {0.85f, 0.1f}, 0.14f)}); }},
      {"stats",
       [](Vec2 p) {
         return std::min({box(p, {-0.8f, -0.8f}, {-0.4f, 0.0f}), box(p, {-0.2f, -0.8f}, {0.2f, 0.6f}), box(p, {0.4f, -0.8f}, {0.8f, 0.25f})});
       }},
      {"settings", [](Vec2 p) { return gear(p); }},
      {"garage",
       [](Vec2 p) {
         const float house = std::min(poly(p, {{-0.9f, 0.15f}, {0, 0.85f}, {0.9f, 0.15f}}), box(p, {-0.7f, -0.85f}, {0.7f, 0.2f}));
         // The opening reaches y = -0.9, below the wall's end at -0.85, so no thin sill is left
         // across the doorway.
         return std::max(house, -box(p, {-0.4f, -0.9f}, {0.4f, -0.1f}));
       }},
      {"dozer",
       [](Vec2 p) {
         return std::min({box(p, {-0.75f, -0.35f}, {0.35f, 0.1f}), box(p, {-0.55f, 0.1f}, {0.05f, 0.6f}), box(p, {-0.85f, -0.75f}, {0.45f, -0.4f}) - 0.05f,
                          box(p, {0.55f, -0.8f}, {0.72f, 0.15f}), seg(p, {0.35f, -0.2f}, {0.6f, -0.2f}, 0.1f)});
       }},
      {"forklift",
       [](Vec2 p) {
         return std::min({box(p, {-0.8f, -0.45f}, {0.2f, 0.05f}), box(p, {-0.6f, 0.05f}, {0.05f, 0.55f}) + 0.0f, disc(p, {-0.5f, -0.6f}, 0.18f),
                          disc(p, {0.0f, -0.6f}, 0.18f), box(p, {0.3f, -0.8f}, {0.4f, 0.8f}), box(p, {0.4f, -0.8f}, {0.9f, -0.7f})});
       }},
      {"tractor",
       [](Vec2 p) {
         // The wheels differ in size but both touch y = -0.8: -0.38 - 0.42 and -0.55 - 0.25.
         return std::min({disc(p, {-0.42f, -0.38f}, 0.42f), disc(p, {0.55f, -0.55f}, 0.25f), box(p, {-0.3f, -0.3f}, {0.85f, 0.05f}),
                          box(p, {-0.65f, 0.05f}, {-0.1f, 0.7f}), seg(p, {0.55f, 0.05f}, {0.55f, 0.45f}, 0.1f)});
       }},
      {"menu", [](Vec2 p) { return std::min({box(p, {-0.8f, 0.42f}, {0.8f, 0.62f}), box(p, {-0.8f, -0.1f}, {0.8f, 0.1f}), box(p, {-0.8f, -0.62f}, {0.8f, -0.42f})}); }},
      {"replay", [](Vec2 p) { return std::min(arc(p, {0, 0}, 0.6f, 0.17f, 20.f, 300.f), head(p, {0.72f, 0.1f}, glm::normalize(Vec2(0.1f, 1.f)), 0.42f)); }},
      {"exit", [](Vec2 p) { return std::min(std::max(box(p, {-0.85f, -0.8f}, {0.15f, 0.8f}), -box(p, {-0.7f, -0.65f}, {0.0f, 0.65f})), arrow(p, {-0.3f, 0}, {0.9f, 0}, 0.16f, 0.42f)); }},
  };
}

// Built once, at the first call, and kept until the program ends, so references to its entries
// stay valid. merge keeps the entry already present, so for a name in both tables the crane
// drawing would win.
const IconTable& icons() {
  static const IconTable m = [] {
    IconTable t = craneIcons();
    t.merge(interfaceIcons());
    return t;
  }();
  return m;
}

// Samples the shape at pixel centres of an n by n image, with row 0 at the bottom since y points
// up. n must be above zero. For n = 64 a pixel is 0.03125 units wide and the first centre is at
// -0.984375.
Image render(int n, const Shape& shape) {
  Image img;
  img.width = img.height = n;
  img.rgba.assign(size_t(n) * size_t(n) * 4, 255);
  const float px = 2.f / float(n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const Vec2 p(-1.f + (float(x) + 0.5f) * px, -1.f + (float(y) + 0.5f) * px);
      // Coverage is 0.5 on the outline, full from half a pixel inside and zero from half a pixel
      // outside. A point a quarter of a pixel outside gets 0.25, which is stored as alpha 64.
      const float cover = std::clamp(0.5f - shape(p) / px, 0.f, 1.f);
      // White everywhere so that filtering toward clear pixels never darkens the edge.
      img.rgba[(size_t(y) * size_t(n) + size_t(x)) * 4 + 3] = uint8_t(std::lround(cover * 255.f));
    }
  return img;
}

float dial(Vec2 p) {
  // The speed gauge's scale: from 208 degrees (lower left) clockwise to 7 (right), where its
  // needle points at the ends of the range.
  const float from = 207.7f, sweep = 201.f;
  float d = arc(p, {0, 0}, 0.9f, 0.035f, from - sweep, from);
  for (int i = 0; i <= 20; ++i) {
    // Tick 0 is at 207.7 degrees and tick 20 at 6.7, each 10.05 degrees clockwise from the last.
    // Even ticks are the long, thick ones. The needle's own angles must agree with `from` and
    // `sweep`.
    const float a = (from - sweep * float(i) / 20.f) * kPi / 180.f;
    const Vec2 dir(std::cos(a), std::sin(a));
    const bool major = i % 2 == 0;
    d = std::min(d, seg(p, dir * (major ? 0.7f : 0.78f), dir * 0.88f, major ? 0.05f : 0.025f));
  }
  return d;
}

// A full circle of ticks every 10 degrees, long ones at the quarters: the slew readout's face.
float compass(Vec2 p) {
  float d = ring(p, {0, 0}, 0.9f, 0.035f);
  for (int i = 0; i < 36; ++i) {
    const float a = float(i) * 10.f * kPi / 180.f;
    const Vec2 dir(std::cos(a), std::sin(a));
    const bool major = i % 9 == 0;
    d = std::min(d, seg(p, dir * (major ? 0.66f : 0.78f), dir * 0.88f, major ? 0.06f : 0.025f));
  }
  return d;
}

}  // namespace

// Looks only at the prefix, so an unknown name such as \"icon:foo\" still counts as interface art
// and then fails in drawUiArt with a message. rfind from position 0 can match only at the start of
// the string.
bool isUiArtName(const std::string& name) { return name.rfind("ui:", 0) == 0 || name.rfind("icon:", 0) == 0; }

// Sets `out` and returns true for a known name; otherwise leaves `out` alone, fills `error` and
// returns false.
bool drawUiArt(const std::string& name, Image& out, std::string& error) {
  if (name == "ui:round") {
    // A shade past the square's sides, so the middle of each side is fully covered.
    out = render(64, [](Vec2 p) { return disc(p, {0, 0}, 1.02f); });
    return true;
  }
  if (name == "ui:dial") {
    // The thinnest ticks are 0.025 units wide, which is 3.2 pixels at 256 but less than one at 64.
    out = render(256, dial);
    return true;
  }
  if (name == "ui:compass") {
    out = render(256, compass);
    return true;
  }
  if (name.rfind("icon:", 0) == 0) {
    const auto it = icons().find(name.substr(5));
    if (it != icons().end()) {
      // Drawn a little inside the square so no symbol touches its edge.
      const Shape& shape = it->second;
      // Dividing p shrinks the symbol to 0.9, so a star tip at 0.9 lands at 0.81. Multiplying the
      // result by 0.9 restores true distances, without which the edge would be sharper than one
      // pixel. Capturing by reference is enough because render finishes with the shape before it
      // returns.
      out = render(64, [&shape](Vec2 p) { return shape(p / 0.9f) * 0.9f; });
      return true;
    }
  }
  // Unknown `icon:` names also end up here, and the message lists the names that would have
  // worked.
  std::string known;
  for (const std::string& n : iconNames()) known += (known.empty() ? "" : ", ") + n;
  error = "no interface picture \"" + name + "\" (ui:round, ui:dial, ui:compass, icon: " + known + ")";
  return false;
}

// The table is a std::map, so the names come out sorted.
std::vector<std::string> iconNames() {
  std::vector<std::string> out;
  for (const auto& [n, s] : icons()) out.push_back(n);
  return out;
}

}  // namespace og
