/*
 * Builds parametric parts, from bevelled boxes and turned shapes to ladders, lattices and tyres.
 * roundedBox, kitTaperBox, kitRevolve and kitExtrude make surfaces from vertices; the larger parts
 * place such pieces with appendMesh, which transforms them, shifts their indices and brings the
 * bounds up to date. Winding is decided in triangle() from an outward direction, so the builders
 * mostly need to know which way a face looks and not the turn of its corners. Pieces of a larger
 * part may overlap; they are not cut against each other.
 */
#include "platform/render/mesh_kit.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace og {

namespace {

constexpr float kPi = 3.14159265358979f;

// The returned index means the same vertex in all three arrays, which appendMesh relies on when it
// copies them side by side.
uint32_t vertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return uint32_t(m.positions.size() - 1);
}

// Adds a, b, c wound to face along `outward`; slivers of no area are left out so that welded
// edges stay shared by exactly two triangles.
void triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::length(n) < 1e-10f) return;
  if (glm::dot(n, outward) < 0.f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must go round the face, since the split runs from a to c. When two neighbouring
// corners coincide, as at the tip of a cone, one triangle drops out and the other still covers the
// face.
void quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
  triangle(m, a, b, c, outward);
  triangle(m, a, c, d, outward);
}

// A flat four-cornered face with its own vertices.
void flatQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  // If a, b and c lie on a line, the normal comes from a, c and d instead. `outward` chooses the
  // side and is taken as the normal only when both halves have no area, so in other cases its
  // length does not matter.
  Vec3 n = glm::cross(b - a, c - a);
  if (glm::length(n) < 1e-10f) n = glm::cross(c - a, d - a);
  n = glm::length(n) > 1e-10f ? glm::normalize(n) : outward;
  if (glm::dot(n, outward) < 0.f) n = -n;
  const uint32_t i = vertex(m, a, n, {0, 0}), j = vertex(m, b, n, {1, 0}), k = vertex(m, c, n, {1, 1}),
                 l = vertex(m, d, n, {0, 1});
  quad(m, i, j, k, l, n);
}

Mat4 translate(Vec3 t) { return glm::translate(Mat4(1.f), t); }
Mat4 rotateX90() { return glm::rotate(Mat4(1.f), kPi * 0.5f, kRight); }    // y onto z
Mat4 rotateZ90() { return glm::rotate(Mat4(1.f), -kPi * 0.5f, kForward); }  // y onto x

// Grid coordinates across a face half-width h: the bevel zone in `seg` steps at each end (angles
// spaced evenly for rounding) around one flat cell.
std::vector<float> bevelCoords(float h, float r, int seg, bool round) {
  std::vector<float> c;
  // Without a bevel the face is a single cell between its two edges.
  if (r <= 0.f) return {-h, h};
  for (int k = seg; k >= 0; --k) {
    // The angles stop at 45 degrees, because the neighbouring face covers the other half of the
    // rounded edge. With h = 1, r = 0.2 and seg = 2, t is 1, 0.414, 0, which gives -1, -0.883,
    // -0.8 and then the mirror image 0.8, 0.883, 1.
    const float t = round ? std::tan(kPi * 0.25f * float(k) / float(seg)) : float(k) / float(seg);
    c.push_back(-(h - r) - t * r);
  }
  for (int k = 0; k <= seg; ++k) {
    const float t = round ? std::tan(kPi * 0.25f * float(k) / float(seg)) : float(k) / float(seg);
    c.push_back((h - r) + t * r);
  }
  return c;
}

// Lays a grid on each of the six faces of the sharp box, then pulls each grid point toward the
// nearest point of an inner box smaller by the bevel on every side. Neighbouring faces treat their
// common border alike, so their vertices meet there.
MeshData roundedBox(Vec3 size, float bevel, int seg, bool round) {
  MeshData m;
  const Vec3 h = size * 0.5f;
  // Just under half the shortest side at most, so the inner box keeps a positive size however
  // large the requested bevel.
  const float r = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}) * 0.999f);
  // A flat cut needs one step; a rounded one needs at least one, since bevelCoords divides by seg.
  seg = round ? std::max(1, seg) : 1;
  const Vec3 in = h - Vec3(r);
  for (int a = 0; a < 3; ++a)
    for (float s : {1.f, -1.f}) {
      const int ua = (a + 1) % 3, va = (a + 2) % 3;
      const auto cu = bevelCoords(h[ua], r, seg, round), cv = bevelCoords(h[va], r, seg, round);
      const uint32_t base = uint32_t(m.positions.size());
      Vec3 faceN(0.f);
      faceN[a] = s;
      for (float v : cv)
        for (float u : cu) {
          Vec3 q(0.f);
          q[a] = s * h[a];
          q[ua] = u;
          q[va] = v;
          // On axis a the point lies r outside the inner box, so d cannot be zero when r is
          // positive and normalising it is defined.
          const Vec3 inner = glm::clamp(q, -in, in);
          const Vec3 d = q - inner;
          Vec3 p = q, n = faceN;
          if (r > 0.f) {
            n = glm::normalize(d);
            // The flat cut scales d until its components add up to r: (r, 0, 0) stays on the face,
            // (r, r, 0) becomes (r/2, r/2, 0), the middle of the cut edge, and (r, r, r) becomes
            // r/3 on each axis.
            p = round ? inner + n * r : inner + d * (r / (std::abs(d.x) + std::abs(d.y) + std::abs(d.z)));
          }
          // Texture coordinates come from the flat grid position, not the bevelled one, so they
          // run from 0 to 1 over the whole face.
          vertex(m, p, n, Vec2(u / size[ua] + 0.5f, v / size[va] + 0.5f));
        }
      const uint32_t nu = uint32_t(cu.size());
      for (uint32_t j = 0; j + 1 < cv.size(); ++j)
        for (uint32_t i = 0; i + 1 < nu; ++i) {
          const uint32_t i0 = base + j * nu + i;
          // The normals at two opposite corners of the cell add up to a direction that faces out,
          // on the bevels too.
          const Vec3 out = m.normals[i0] + m.normals[i0 + nu + 1];
          quad(m, i0, i0 + 1, i0 + nu + 1, i0 + nu, out);
        }
    }
  m.computeBounds();
  return m;
}

// A polygon with corners cut by `c`, counter-clockwise seen from +z.
std::vector<Vec2> chamferedRect(Vec2 size, float c) {
  const Vec2 h = size * 0.5f;
  // The cut takes at most 90% of the shorter half side, so no edge shrinks to nothing: for a 2 by
  // 1 rectangle it stops at 0.45.
  c = std::clamp(c, 0.f, std::min(h.x, h.y) * 0.9f);
  // Four corners without a cut, eight with one. loftWalls and ringCap pair the corners of two
  // rings by index, so both rings must come from the same case.
  if (c <= 0.f) return {{h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}};
  return {{h.x, -h.y + c}, {h.x, h.y - c}, {h.x - c, h.y}, {-h.x + c, h.y},
          {-h.x, h.y - c}, {-h.x, -h.y + c}, {-h.x + c, -h.y}, {h.x - c, -h.y}};
}

// Walls between two rings of the same polygon at z0 and z1, each side flat. `sign` 1 faces away
// from the axis, −1 toward it.
void loftWalls(MeshData& m, const std::vector<Vec2>& p0, const std::vector<Vec2>& p1, float z0, float z1, float sign) {
  const size_t n = p0.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Vec3 a(p0[i], z0), b(p0[j], z0), c(p1[j], z1), d(p1[i], z1);
    // The polygon surrounds the axis, so the middle of an edge points away from it; `sign` turns
    // that round for the walls of a bore.
    const Vec2 mid = (p0[i] + p0[j]) * 0.5f;
    flatQuad(m, a, b, c, d, Vec3(mid * sign, 0.f));
  }
}

// The ring between an outer and an inner polygon of equal corner count at height z, facing `n`.
void ringCap(MeshData& m, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Vec2 size, float z, Vec3 n) {
  const size_t k = outer.size();
  const uint32_t base = uint32_t(m.positions.size());
  for (size_t i = 0; i < k; ++i) {
    // Outer and inner corners alternate: outer i is at base + 2i and inner i right after it. With
    // four corners the last quad, i = 3 and j = 0, joins 6, 0, 1 and 7.
    vertex(m, Vec3(outer[i], z), n, outer[i] / size + 0.5f);
    vertex(m, Vec3(inner[i], z), n, inner[i] / size + 0.5f);
  }
  for (uint32_t i = 0; i < k; ++i) {
    const uint32_t j = (i + 1) % uint32_t(k);
    quad(m, base + 2 * i, base + 2 * j, base + 2 * j + 1, base + 2 * i + 1, n);
  }
}

// A convex polygon cap at height z facing `n`.
void fanCap(MeshData& m, const std::vector<Vec2>& poly, Vec2 size, float z, Vec3 n) {
  const uint32_t base = uint32_t(m.positions.size());
  for (const Vec2& p : poly) vertex(m, Vec3(p, z), n, p / size + 0.5f);
  // Each triangle starts at the first corner, so eight corners give six triangles. On a polygon
  // that bends inward the fan would cover area outside it.
  for (uint32_t i = 1; i + 1 < poly.size(); ++i) triangle(m, base, base + i, base + i + 1, n);
}

// Half the sum of cross products of successive corners, positive when they run counter-clockwise:
// the unit square (0,0), (1,0), (1,1), (0,1) gives 1. The callers here use only the sign, to put a
// loop the right way round.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0.f;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

}  // namespace

// Adds a transformed copy of `part`. The two must be different meshes, because the loop reads the
// size of `part` while `into` grows. Bounds are recomputed on each call, which parts such as
// kitHandrail and kitLattice count on when they return without doing so themselves.
void appendMesh(MeshData& into, const MeshData& part, const Mat4& t) {
  // Set before anything is added, while an empty index list still tells that this is the first
  // part. From then on the result is closed only if all its parts are.
  into.closed = part.closed && (into.indices.empty() || into.closed);
  const uint32_t base = uint32_t(into.positions.size());
  // The inverse transpose keeps normals at right angles to the surface when the scale differs by
  // axis. `t` has to be invertible, so no axis may be scaled to zero.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(t)));
  // A mirroring transform reverses the turn of each triangle. Writing corners 0, 1, 2 as 0, 2, 1
  // makes the front face outward again.
  const bool mirrored = glm::determinant(glm::mat3(t)) < 0.f;
  for (size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(Vec3(t * Vec4(part.positions[i], 1.f)));
    into.normals.push_back(glm::normalize(nm * part.normals[i]));
    into.uvs.push_back(part.uvs[i]);
  }
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    into.indices.push_back(base + part.indices[i]);
    into.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
    into.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
  }
  into.computeBounds();
}

MeshData kitBevelBox(Vec3 size, float bevel, int segments) { return roundedBox(size, bevel, segments, true); }
MeshData kitChamferBox(Vec3 size, float bevel) { return roundedBox(size, bevel, 1, false); }

// A straight or tapering box along z, centred on the origin: hollow and open at both ends with a
// wall, solid when `wall` is zero or less.
MeshData kitTaperBox(Vec2 size0, Vec2 size1, float length, float wall, float chamfer) {
  MeshData m;
  const float z0 = -length * 0.5f, z1 = length * 0.5f;
  const auto o0 = chamferedRect(size0, chamfer), o1 = chamferedRect(size1, chamfer);
  // Both ends take their texture scale from the larger size, so the pattern is equally dense on
  // each.
  const Vec2 big = glm::max(size0, size1);
  loftWalls(m, o0, o1, z0, z1, 1.f);
  // The wall takes at most 45% of any side, so the opening never closes: a wall of 0.3 on a side
  // of 0.4 becomes 0.18 and leaves 0.04.
  const float t = std::min({wall, size0.x * 0.45f, size0.y * 0.45f, size1.x * 0.45f, size1.y * 0.45f});
  if (t > 0.f) {
    // The inner chamfer is a fraction of the outer one, not a difference, so it is positive
    // exactly when the outer one is and both rings have eight corners, or else four.
    const auto i0 = chamferedRect(size0 - Vec2(2.f * t), chamfer * 0.7f), i1 = chamferedRect(size1 - Vec2(2.f * t), chamfer * 0.7f);
    // Inner rings keep the corner count of the outer ones so the end rings pair corners up.
    assert(i0.size() == o0.size());
    loftWalls(m, i0, i1, z0, z1, -1.f);
    ringCap(m, o0, i0, big, z0, -kForward);
    ringCap(m, o1, i1, big, z1, kForward);
  } else {
    fanCap(m, o0, big, z0, -kForward);
    fanCap(m, o1, big, z1, kForward);
  }
  m.computeBounds();
  return m;
}

// Spins a closed loop of (radius, height) points once round the y axis. The last point joins back
// to the first, so a profile need not repeat it, and it may be listed in either direction. Fewer
// than three points give an empty mesh.
MeshData kitRevolve(std::vector<Vec2> p, int segments, float smoothDegrees) {
  MeshData m;
  segments = std::max(3, segments);
  if (p.size() < 3) return m;
  for (Vec2& q : p) q.x = std::max(0.f, q.x);
  // The edge normals below point outward only for a counter-clockwise loop.
  if (signedArea(p) < 0.f) std::reverse(p.begin(), p.end());
  const size_t n = p.size();
  // Outward normal of each profile edge; for a counter-clockwise loop it is the edge turned right.
  std::vector<Vec2> en(n);
  float total = 0.f;
  // Running length along the profile, divided by the total for the v coordinate, so the texture is
  // spread by distance and not by point count.
  std::vector<float> along(n + 1, 0.f);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 d = p[(i + 1) % n] - p[i];
    const float len = glm::length(d);
    // Two equal points in a row give a zero normal, and that edge is skipped further down. Its dot
    // product with a neighbour is 0, so for smoothing angles below 90 degrees the neighbour keeps
    // its own normal.
    en[i] = len > 1e-9f ? Vec2(d.y, -d.x) / len : Vec2(0.f);
    total += len;
    along[i + 1] = total;
  }
  const float cosSmooth = std::cos(smoothDegrees * kDegToRad);
  // Normal where edge a meets edge b: shared when they bend less than the smoothing angle.
  auto at = [&](size_t a, size_t b) {
    // The edge being built is passed first, so a sharp corner keeps that edge's own normal. At 35
    // degrees a bend of 22.5 blends (cosine 0.92 against 0.82) and a right angle does not.
    return glm::dot(en[a], en[b]) > cosSmooth ? glm::normalize(en[a] + en[b]) : en[a];
  };
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    if (p[i].x <= 0.f && p[j].x <= 0.f) continue;  // along the axis: no surface
    if (glm::length(en[i]) == 0.f) continue;
    // na belongs to the start of the edge, shared with the edge before, and nb to its end, shared
    // with the one after. Adding n before subtracting 1 keeps the unsigned index from wrapping
    // below zero at i = 0.
    const Vec2 na = at(i, (i + n - 1) % n), nb = at(i, j);
    const uint32_t base = uint32_t(m.positions.size());
    // One column more than there are segments: the last stands on the first but has u = 1, so the
    // texture ends there instead of running back.
    for (int s = 0; s <= segments; ++s) {
      const float th = 2.f * kPi * float(s) / float(segments), c = std::cos(th), sn = std::sin(th);
      const float u = float(s) / float(segments);
      vertex(m, Vec3(p[i].x * c, p[i].y, p[i].x * sn), glm::normalize(Vec3(na.x * c, na.y, na.x * sn)), {u, along[i] / total});
      vertex(m, Vec3(p[j].x * c, p[j].y, p[j].x * sn), glm::normalize(Vec3(nb.x * c, nb.y, nb.x * sn)),
             {u, along[i + 1] / total});
    }
    for (int s = 0; s < segments; ++s) {
      // a and b are the two ends of the edge in this column, c and d the same ends in the next, so
      // a, b, d, c goes round the face.
      const uint32_t a = base + 2 * uint32_t(s), b = a + 1, c = a + 2, d = a + 3;
      // The facing is taken at the middle angle of the facet from the edge's own normal, because
      // the smoothed ones may lean toward a neighbour.
      const float th = 2.f * kPi * (float(s) + 0.5f) / float(segments);
      const Vec3 out(en[i].x * std::cos(th), en[i].y, en[i].x * std::sin(th));
      quad(m, a, b, d, c, out);
    }
  }
  m.computeBounds();
  return m;
}

// The profile starts and ends on the axis. Its closing edge runs along the axis and makes no
// surface, which leaves the wall and two full caps.
MeshData kitCylinder(float radius, float length, int segments) {
  const float h = length * 0.5f;
  return kitRevolve({{0.f, -h}, {radius, -h}, {radius, h}, {0.f, h}}, segments);
}

MeshData kitTube(float radius, float inner, float length, int segments) {
  const float h = length * 0.5f;
  // The bore stays at least 1% of the radius short of the wall. With a bore of 0 its edge lies on
  // the axis and drops out, and the result is a solid cylinder.
  inner = std::clamp(inner, 0.f, radius * 0.99f);
  return kitRevolve({{inner, -h}, {radius, -h}, {radius, h}, {inner, h}}, segments);
}

MeshData kitTyre(float radius, float width, float inner, int lugs, int segments) {
  // Tread depth grows with the radius but takes at most a fifth of the side's height. For radius
  // 0.55 and inner 0.3 the choice is between 0.035 and 0.05, so lug is 0.035 and the carcass ends
  // at 0.515.
  const float h = width * 0.5f, lug = std::min(0.035f * radius / 0.55f, (radius - inner) * 0.2f);
  const float r = radius - lug;  // carcass under the tread blocks
  // Each shoulder takes at most 45% of the half width, so a flat strip is left between the two.
  const float side = r - inner, sh = std::min(side * 0.35f, h * 0.45f);
  // The profile goes from the bore out along the -h side, over the tread and back along the +h
  // side; kitRevolve closes it through the bore.
  std::vector<Vec2> prof = {{inner, -h * 0.86f}, {inner + side * 0.35f, -h}, {r - sh, -h}};
  for (int k = 1; k < 4; ++k) {  // rounded shoulder
    // Angles 22.5, 45 and 67.5 degrees; the ends of the arc at 0 and 90 are the points pushed
    // before and after the loop.
    const float a = kPi * 0.5f * float(k) / 4.f;
    prof.push_back({r - sh + std::sin(a) * sh, -h + sh - std::cos(a) * sh});
  }
  prof.push_back({r, -h + sh});
  prof.push_back({r, h - sh});
  for (int k = 1; k < 4; ++k) {
    const float a = kPi * 0.5f * float(k) / 4.f;
    prof.push_back({r - sh + std::cos(a) * sh, h - sh + std::sin(a) * sh});
  }
  prof.push_back({r - sh, h});
  prof.push_back({inner + side * 0.35f, h});
  prof.push_back({inner, h * 0.86f});
  MeshData m = kitRevolve(prof, segments, 35.f);
  // Chevron tread: two blocks per lug, staggered between the halves of the tread.
  const float tread = h - sh * 0.5f;
  for (int i = 0; i < lugs; ++i)
    for (int half : {-1, 1}) {
      // One half is shifted by half a step: with 20 lugs the step is 18 degrees and the shift 9.
      const float th = 2.f * kPi * (float(i) + (half > 0 ? 0.5f : 0.f)) / float(lugs);
      const float blockW = 2.f * kPi * r / float(lugs) * 0.38f;
      // Applied from right to left: the block is tilted about its radial axis, moved out to the
      // carcass, then turned to its place round the tyre. Its outer face ends at the full radius
      // and its inner one 0.008 inside the carcass, so no gap shows under it.
      Mat4 t = glm::rotate(Mat4(1.f), -th, kUp) * translate(Vec3(r + lug * 0.5f - 0.004f, half * tread * 0.5f, 0.f)) *
               glm::rotate(Mat4(1.f), float(half) * 0.35f, kRight);
      // Plain blocks: a tyre is drawn many times and small bevels on lugs are never seen.
      appendMesh(m, kitChamferBox(Vec3(lug + 0.008f, tread * 0.95f, blockW), 0.f), t);
    }
  m.computeBounds();
  return m;
}

MeshData kitRim(float radius, float width, int bolts, int segments) {
  const float h = width * 0.5f, hub = radius * 0.38f;
  // From the hub face round the dish to the flange, back across the inner side to the axis.
  MeshData m = kitRevolve({{0.f, h * 0.35f},
                           {hub, h * 0.35f},
                           {hub * 1.15f, h * 0.15f},
                           {radius * 0.82f, h * 0.15f},
                           {radius * 0.9f, h * 0.75f},
                           {radius, h * 0.85f},
                           {radius, h},
                           {radius * 1.04f, h},
                           {radius * 1.04f, -h},
                           {radius, -h},
                           {0.f, -h}},
                          segments, 20.f);
  // This cap spans 0.35h to 0.65h, so it stands exactly on the hub face.
  appendMesh(m, kitCylinder(hub * 0.45f, h * 0.3f, 16), translate(Vec3(0, h * 0.5f, 0)));
  const float boltR = std::max(0.006f, radius * 0.045f), circle = hub * 0.72f;
  for (int i = 0; i < bolts; ++i) {
    const float a = 2.f * kPi * float(i) / float(std::max(1, bolts));
    // Six segments make a hexagonal head. It starts at 0.325h, a little below the hub face at
    // 0.35h, so its base is buried. The bolt circle lies between the centre cap and the rim of the
    // hub.
    appendMesh(m, kitCylinder(boltR, h * 0.25f, 6), translate(Vec3(std::cos(a) * circle, h * 0.45f, std::sin(a) * circle)));
  }
  m.computeBounds();
  return m;
}

// The eye is centred on the origin and the barrel runs along +z to `length`, so rotating the part
// about its origin swings it about the eye.
MeshData kitHydraulicBarrel(float radius, float length, int segments) {
  MeshData m;
  const float eye = radius * 1.1f;
  // Body from behind the eye to the gland, then a wider gland ring.
  appendMesh(m, kitRevolve({{0.f, eye},
                            {radius, eye},
                            {radius, length - radius * 0.6f},
                            {radius * 1.12f, length - radius * 0.6f},
                            {radius * 1.12f, length},
                            {0.f, length}},
                           segments),
             rotateX90());
  // Eye: a short cylinder across x with a boss that joins it to the barrel end.
  appendMesh(m, kitCylinder(eye, radius * 1.3f, segments), rotateZ90());
  // The boss reaches from z = 0 to 1.2 times the eye radius, while the barrel starts at 1.0, so
  // the two overlap.
  appendMesh(m, kitBevelBox(Vec3(radius * 1.3f, eye * 1.6f, eye * 1.2f), eye * 0.2f, 2), translate(Vec3(0, 0, eye * 0.6f)));
  m.computeBounds();
  return m;
}

MeshData kitHydraulicRod(float radius, float length, int segments) {
  MeshData m;
  const float eye = radius * 1.5f;
  // The shift comes first, along y, and the rotation then lays y onto z. For length 1 and radius
  // 0.1 the eye is 0.15, and a cylinder 0.85 long centred at 0.575 spans 0.15 to 1. `length` must
  // exceed the eye radius, 1.5 times `radius`.
  appendMesh(m, kitCylinder(radius, length - eye, segments), rotateX90() * translate(Vec3(0, (length + eye) * 0.5f, 0)));
  appendMesh(m, kitCylinder(eye, radius * 1.8f, segments), rotateZ90());
  appendMesh(m, kitBevelBox(Vec3(radius * 1.8f, eye * 1.4f, eye * 1.4f), eye * 0.2f, 2), translate(Vec3(0, 0, eye * 0.6f)));
  m.computeBounds();
  return m;
}

MeshData kitWinch(float radius, float width, int segments) {
  // Flanges are 45% wider in radius than the drum and at least 0.01 thick, however narrow the
  // winch.
  const float h = width * 0.5f, f = radius * 1.45f, t = std::max(0.01f, width * 0.06f);
  MeshData m = kitRevolve({{radius * 0.3f, -h}, {f, -h}, {f, -h + t}, {radius, -h + t}, {radius, h - t}, {f, h - t}, {f, h}, {radius * 0.3f, h}},
                          segments);
  // The shaft fills the bore of the drum and stands out by a tenth of the width at each end.
  appendMesh(m, kitCylinder(radius * 0.3f, width * 1.2f, 12));
  // appendMesh transforms only what it adds, so turning the finished drum from y onto x takes a
  // second mesh.
  MeshData turned;
  appendMesh(turned, m, rotateZ90());
  return turned;
}

// Makes a box along z as long as the distance from a to b, then turns z onto that direction and
// moves the centre to the midpoint.
MeshData kitBar(Vec3 a, Vec3 b, float thickness, float chamfer) {
  const Vec3 d = b - a;
  const float len = glm::length(d);
  // The minimum length keeps the box from collapsing when a and b nearly meet.
  MeshData box = kitChamferBox(Vec3(thickness, thickness, std::max(len, 1e-4f)), thickness * chamfer);
  if (len < 1e-6f) return box;
  const Vec3 z = d / len;
  // The cross product with a nearly parallel vector shrinks toward zero, so a bar within about 18
  // degrees of vertical takes the x axis as its helper.
  const Vec3 up = std::abs(z.y) < 0.95f ? kUp : kRight;
  // x, y and z are unit vectors at right angles and right-handed, so the matrix neither stretches
  // nor mirrors the box.
  const Vec3 x = glm::normalize(glm::cross(up, z)), y = glm::cross(z, x);
  Mat4 t(1.f);
  t[0] = Vec4(x, 0.f);
  t[1] = Vec4(y, 0.f);
  t[2] = Vec4(z, 0.f);
  t[3] = Vec4((a + b) * 0.5f, 1.f);
  MeshData m;
  appendMesh(m, box, t);
  return m;
}

// Stands on y = 0 with the rails along x, centred on the origin.
MeshData kitHandrail(float length, float height, int posts, float radius) {
  MeshData m;
  // Two posts at least, because the spacing divides by posts - 1. Length 3 with 4 posts puts them
  // at -1.5, -0.5, 0.5 and 1.5.
  posts = std::max(2, posts);
  const float h = length * 0.5f;
  const Mat4 alongX = rotateZ90();
  // One radius longer at each end than the line of posts, so it covers the outer side of the end
  // posts.
  appendMesh(m, kitCylinder(radius, length + radius * 2.f, 12), translate(Vec3(0, height, 0)) * alongX);
  appendMesh(m, kitCylinder(radius * 0.8f, length, 12), translate(Vec3(0, height * 0.5f, 0)) * alongX);
  for (int i = 0; i < posts; ++i) {
    const float x = -h + length * float(i) / float(posts - 1);
    appendMesh(m, kitCylinder(radius, height, 12), translate(Vec3(x, height * 0.5f, 0)));
  }
  return m;
}

MeshData kitLadder(float height, float width, int rungs, float radius) {
  MeshData m;
  for (float s : {-1.f, 1.f})
    appendMesh(m, kitChamferBox(Vec3(radius * 2.f, height, radius * 3.f), radius * 0.3f), translate(Vec3(s * width * 0.5f, height * 0.5f, 0)));
  rungs = std::max(1, rungs);
  for (int i = 0; i < rungs; ++i) {
    // Half a step is left free at both ends: height 3 with 10 rungs puts them at 0.15, 0.45 and so
    // on to 2.85.
    const float y = height * (float(i) + 0.5f) / float(rungs);
    // Rungs are as long as the distance between the centres of the side rails, so their ends are
    // hidden inside the rails.
    appendMesh(m, kitCylinder(radius * 0.8f, width, 8), translate(Vec3(0, y, 0)) * rotateZ90());
  }
  return m;
}

MeshData kitLattice(float length, float height, float depth, int bays, float bar, float chamfer) {
  MeshData m;
  bays = std::max(1, bays);
  // The long bars are centred half a bar inside the height, so their outer faces meet the full
  // measure.
  const float hx = length * 0.5f, hy = height * 0.5f - bar * 0.5f;
  for (float s : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      appendMesh(m, kitBar(Vec3(-hx, s * hy, z * (depth - bar) * 0.5f), Vec3(hx, s * hy, z * (depth - bar) * 0.5f), bar, chamfer));
  for (int i = 0; i <= bays; ++i) {
    // The uprights are set in by half a bar at each end: length 4, bar 0.2 and 4 bays give x from
    // -1.9 to 1.9 in steps of 0.95.
    const float x = -hx + bar * 0.5f + (length - bar) * float(i) / float(bays);
    for (float z : {-1.f, 1.f}) {
      const float zz = z * (depth - bar) * 0.5f;
      // Uprights and diagonals are thinner than the long bars on the same centre plane, so their
      // faces lie inside and do not flicker against the thicker ones.
      appendMesh(m, kitBar(Vec3(x, -hy, zz), Vec3(x, hy, zz), bar * 0.8f, chamfer));
      if (i < bays) {
        const float x1 = -hx + bar * 0.5f + (length - bar) * float(i + 1) / float(bays);
        // Even bays climb and odd bays fall, so each diagonal starts where the one before it ended
        // and they form a zigzag.
        const float ya = i % 2 ? hy : -hy;
        appendMesh(m, kitBar(Vec3(x, ya, zz), Vec3(x1, -ya, zz), bar * 0.7f, chamfer));
      }
    }
  }
  return m;
}

MeshData kitGrille(float width, float height, float depth, int slats, float frame, float chamfer) {
  MeshData m;
  const float hx = width * 0.5f, hy = height * 0.5f;
  appendMesh(m, kitChamferBox(Vec3(width, frame, depth), frame * chamfer), translate(Vec3(0, hy - frame * 0.5f, 0)));
  appendMesh(m, kitChamferBox(Vec3(width, frame, depth), frame * chamfer), translate(Vec3(0, -hy + frame * 0.5f, 0)));
  // The side bars are shorter by two frame widths and fit between the top and bottom bars without
  // overlapping them.
  appendMesh(m, kitChamferBox(Vec3(frame, height - 2.f * frame, depth), frame * chamfer), translate(Vec3(hx - frame * 0.5f, 0, 0)));
  appendMesh(m, kitChamferBox(Vec3(frame, height - 2.f * frame, depth), frame * chamfer), translate(Vec3(-hx + frame * 0.5f, 0, 0)));
  slats = std::max(0, slats);
  // There is one gap more than there are slats, so zero slats divide by 1. Height 1, frame 0.1 and
  // 3 slats give a pitch of 0.2 and slats at -0.2, 0 and 0.2.
  const float inner = height - 2.f * frame, pitch = inner / float(slats + 1);
  for (int i = 1; i <= slats; ++i) {
    const float y = -hy + frame + pitch * float(i);
    // A slat takes at most 45% of the pitch, so openings remain between neighbours; each is tilted
    // by 0.5 radians about x.
    appendMesh(m, kitChamferBox(Vec3(width - 2.f * frame, std::min(pitch * 0.45f, frame), depth * 0.7f), 0.f),
               translate(Vec3(0, y, 0)) * glm::rotate(Mat4(1.f), 0.5f, kRight));
  }
  return m;
}

// Gives a flat outline with rectangular openings a thickness along z, centred on z = 0. Fewer than
// three outline points give an empty mesh.
MeshData kitExtrude(const std::vector<Vec2>& outlineIn, const std::vector<Vec4>& holeRects, float depth) {
  MeshData m;
  std::vector<Vec2> outline = outlineIn;
  if (outline.size() < 3) return m;
  if (signedArea(outline) < 0.f) std::reverse(outline.begin(), outline.end());
  std::vector<std::vector<Vec2>> holes;
  for (const Vec4& r : holeRects) {
    // Each opening is given by two opposite corners in x, y and z, w; sorting them lets the caller
    // pass either pair in any order.
    const Vec2 lo = glm::min(Vec2(r.x, r.y), Vec2(r.z, r.w)), hi = glm::max(Vec2(r.x, r.y), Vec2(r.z, r.w));
    holes.push_back({lo, {lo.x, hi.y}, hi, {hi.x, lo.y}});  // clockwise
  }
  Vec2 lo = outline[0], hi = outline[0];
  for (const Vec2& p : outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // The lower limit keeps the texture coordinates from dividing by zero when the outline has no
  // width or height.
  const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
  std::vector<Vec2> pts;
  const std::vector<uint32_t> tri = triangulatePolygon(outline, holes, pts);
  const float h = depth * 0.5f;
  for (float s : {1.f, -1.f}) {
    const Vec3 n(0, 0, s);
    const uint32_t base = uint32_t(m.positions.size());
    for (const Vec2& p : pts) vertex(m, Vec3(p, s * h), n, (p - lo) / span);
    // Both faces use the same index triples; triangle() reverses them where needed, so the back
    // one looks toward -z.
    for (size_t i = 0; i + 2 < tri.size(); i += 3) triangle(m, base + tri[i], base + tri[i + 1], base + tri[i + 2], n);
  }
  // Side walls: the outline faces out, each opening's walls face into the opening.
  auto walls = [&](const std::vector<Vec2>& loop) {
    for (size_t i = 0; i < loop.size(); ++i) {
      const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
      const Vec2 d = b - a;
      // Right of the edge: outside the counter-clockwise outline, inside a clockwise opening.
      const Vec2 out(d.y, -d.x);
      // flatQuad gives each wall its own vertices, so the walls shade flat and meet the front and
      // back in a hard edge.
      flatQuad(m, Vec3(a, -h), Vec3(b, -h), Vec3(b, h), Vec3(a, h), Vec3(out, 0.f));
    }
  };
  walls(outline);
  for (const auto& hole : holes) walls(hole);
  m.computeBounds();
  return m;
}

}  // namespace og
