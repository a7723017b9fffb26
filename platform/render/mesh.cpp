/*
 * Builds the basic shapes as triangle lists, tests whether they close round a volume, and uploads
 * and draws them. Most shapes hand a function of (u, v) to surface(), which samples it on a grid
 * and uses the normals to wind each triangle; the box and the discs add theirs directly.
 * makePrimitive picks a shape by name, turns to the kit for other names and sets the closed flag.
 * A Mesh copies bounds and flag from MeshData as they stand, so computeBounds has to run first.
 * The closed test needs the bounds too, for its weld size and its volume.
 */
#include "platform/render/mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/render/graphics_context.h"
#include "platform/render/instance_buffer.h"
#include "platform/render/mesh_kit_names.h"

namespace og {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle a, b, c, flipped if needed so that it faces along `outward`.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  // Swapping two corners reverses the cross product, so callers may list corners in either turn.
  // `outward` need only lie on the right side, not be exact or of unit length.
  if (glm::dot(n, outward) < 0.f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Grows the three arrays together. Mesh reads normals and texture coordinates by position index,
// so they must stay equally long.
uint32_t vertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return uint32_t(m.positions.size() - 1);
}

// A grid of (cols+1)×(rows+1) vertices from a parametric surface, two triangles per cell.
template <class F>
void surface(MeshData& m, int cols, int rows, F&& at) {
  // Indices count from here, so a surface can be added to a mesh that already has vertices, as
  // makeCylinder does with its discs.
  const uint32_t base = uint32_t(m.positions.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      Vec3 p, n;
      // cols and rows must be at least 1. On round shapes the last column repeats the first one's
      // positions with u = 1 instead of 0; sharing those vertices would squeeze the whole texture
      // backwards into the last cell.
      const Vec2 uv(float(c) / cols, float(r) / rows);
      at(uv.x, uv.y, p, n);
      vertex(m, p, n, uv);
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // i0 and i1 lie on row r, i2 and i3 above them on row r + 1. With cols = 2 and base = 0, the
      // cell at r = 1, c = 0 has corners 3, 4, 6 and 7.
      const uint32_t i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
      const Vec3 out = m.normals[i0] + m.normals[i1] + m.normals[i2] + m.normals[i3];
      // Degenerate cells at poles still need a direction to face.
      const Vec3 o = glm::length(out) > 1e-6f ? out : m.positions[i0];
      if (i0 != i3) {
        // At a pole a whole row of vertices falls on one point, so one of the cell's two triangles
        // has practically no area. Each is tested alone, which keeps the other.
        if (glm::length(glm::cross(m.positions[i1] - m.positions[i0], m.positions[i3] - m.positions[i0])) > 1e-9f)
          addTriangle(m, i0, i1, i3, o);
        if (glm::length(glm::cross(m.positions[i3] - m.positions[i0], m.positions[i2] - m.positions[i0])) > 1e-9f)
          addTriangle(m, i0, i3, i2, o);
      }
    }
}

// Adds a flat cap as a fan round a centre vertex. The rim has its own vertices with the cap's
// normal, so the edge to a cylinder's wall shades hard, and its last vertex repeats the first to
// end the loop.
void disc(MeshData& m, int segments, float y, float radius, Vec3 normal) {
  const uint32_t centre = vertex(m, Vec3(0, y, 0), normal, Vec2(0.5f));
  const uint32_t first = uint32_t(m.positions.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.f * kPi * i / segments;
    vertex(m, Vec3(std::cos(a) * radius, y, std::sin(a) * radius), normal,
           Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
  }
  for (int i = 0; i < segments; ++i) addTriangle(m, centre, first + i, first + i + 1, normal);
}

}  // namespace

void MeshData::computeBounds() {
  if (positions.empty()) return;
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  boundsCentre = (lo + hi) * 0.5f;
  boundsExtents = (hi - lo) * 0.5f;
  boundsRadius = 0.f;
  for (const Vec3& p : positions) boundsRadius = std::max(boundsRadius, glm::length(p - boundsCentre));
}

MeshData makeBox() {
  MeshData m;
  const Vec3 axes[3] = {kRight, kUp, kForward};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.f, -1.f}) {
      // The two other axes span the face, wrapping round: for a = 2 they are axes 0 and 1. Each
      // face has four vertices of its own, 24 in all, so the normals stay flat at the edges.
      const Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      const uint32_t base = uint32_t(m.positions.size());
      for (int k = 0; k < 4; ++k) {
        // k walks round the square: (-, -), (+, -), (+, +), (-, +). The two triangles below rely
        // on this order to share the diagonal from corner 0 to corner 2.
        const float su = (k == 1 || k == 2) ? 0.5f : -0.5f, sv = k >= 2 ? 0.5f : -0.5f;
        vertex(m, n * 0.5f + u * su + v * sv, n, Vec2(su + 0.5f, sv + 0.5f));
      }
      addTriangle(m, base, base + 1, base + 2, n);
      addTriangle(m, base, base + 2, base + 3, n);
    }
  m.computeBounds();
  return m;
}

// v runs from the south pole to the north pole and u once round. The unit normal times 0.5 is the
// position, so the two always agree.
MeshData makeSphere(int segments, int rings) {
  MeshData m;
  surface(m, segments, rings, [](float u, float v, Vec3& p, Vec3& n) {
    const float th = 2.f * kPi * u, ph = kPi * (v - 0.5f);
    n = Vec3(std::cos(ph) * std::cos(th), std::sin(ph), std::cos(ph) * std::sin(th));
    p = n * 0.5f;
  });
  m.computeBounds();
  return m;
}

// The wall and the two caps share no vertices at the rim; isClosedSurface joins them by position.
MeshData makeCylinder(int segments) {
  MeshData m;
  surface(m, segments, 1, [](float u, float v, Vec3& p, Vec3& n) {
    const float th = 2.f * kPi * u;
    n = Vec3(std::cos(th), 0.f, std::sin(th));
    p = Vec3(n.x * 0.5f, v * 2.f - 1.f, n.z * 0.5f);
  });
  disc(m, segments, 1.f, 0.5f, kUp);
  disc(m, segments, -1.f, 0.5f, -kUp);
  m.computeBounds();
  return m;
}

MeshData makeCapsule(int segments, int rings) {
  MeshData m;
  // Top cap, body, bottom cap: one surface whose rows walk down from the top pole.
  const int rows = rings * 2 + 1;
  surface(m, segments, rows, [&](float u, float v, Vec3& p, Vec3& n) {
    // v reaches here as row / rows in float, and multiplying back can land just under a whole
    // number. Rounding restores the row where truncating could pick the one before.
    const int row = int(std::lround(v * rows));
    const float th = 2.f * kPi * u;
    float ph;       // latitude of the hemisphere ring
    float yOffset;  // which hemisphere centre
    // With rings = 8 there are 17 rows of cells: vertex rows 0 to 8 go from the top pole to the
    // equator about y = 0.5, rows 9 to 17 from the equator to the bottom pole about y = -0.5. The
    // cells between rows 8 and 9 form the straight body.
    if (row <= rings) {
      ph = kPi * 0.5f * (1.f - float(row) / rings);
      yOffset = 0.5f;
    } else {
      ph = -kPi * 0.5f * float(row - rings - 1) / rings;
      yOffset = -0.5f;
    }
    n = Vec3(std::cos(ph) * std::cos(th), std::sin(ph), std::cos(ph) * std::sin(th));
    p = n * 0.5f + Vec3(0, yOffset, 0);
  });
  m.computeBounds();
  return m;
}

// The size stays 10 whatever the number of cells; more cells only add vertices.
MeshData makePlane(int cells) {
  MeshData m;
  surface(m, cells, cells, [](float u, float v, Vec3& p, Vec3& n) {
    p = Vec3((u - 0.5f) * 10.f, 0.f, (v - 0.5f) * 10.f);
    n = kUp;
  });
  m.computeBounds();
  return m;
}

MeshData makeQuad() {
  MeshData m;
  surface(m, 1, 1, [](float u, float v, Vec3& p, Vec3& n) {
    p = Vec3(u - 0.5f, v - 0.5f, 0.f);
    n = -kForward;
  });
  m.computeBounds();
  return m;
}

bool makePrimitive(const std::string& name, MeshData& out) {
  if (name == "box" || name == "cube") out = makeBox();
  else if (name == "sphere") out = makeSphere();
  else if (name == "cylinder") out = makeCylinder();
  else if (name == "capsule") out = makeCapsule();
  else if (name == "plane") out = makePlane();
  else if (name == "quad") out = makeQuad();
  else {
    std::string error;
    if (!makeKitMesh(name, out, error)) return false;
  }
  // A shape's name says all about it; walking its edges again for every part of a merge would
  // cost a scene start tens of milliseconds.
  static std::unordered_map<std::string, bool> closedByName;
  // try_emplace adds an entry only for a new name, so the edge walk runs once per name. Unknown
  // names have returned above and are not remembered.
  auto [it, fresh] = closedByName.try_emplace(name, false);
  if (fresh) it->second = isClosedSurface(out);
  out.closed = it->second;
  return true;
}

bool isClosedSurface(const MeshData& data) {
  const size_t n = data.positions.size();
  // Four triangles, as in a tetrahedron, are the fewest that can close round a volume.
  if (data.indices.size() < 12 || data.indices.size() % 3 != 0) return false;
  // Welds positions on a grid far finer than any feature, so the seams of round shapes (the same
  // point made twice, once with a rounding error) join.
  const float cell = std::max(data.boundsRadius, 1e-6f) * 1e-5f;
  // Each position is rounded to whole cells, and sorting puts equal ones side by side to share one
  // id. With boundsRadius 0.5 a cell is 0.000005, so x = 0.5 and x = 0.49999997 both round to
  // 100000 and weld.
  std::vector<std::pair<glm::i64vec3, uint32_t>> keyed(n);
  for (size_t i = 0; i < n; ++i) keyed[i] = {glm::i64vec3(glm::round(data.positions[i] / cell)), uint32_t(i)};
  auto less = [](const glm::i64vec3& a, const glm::i64vec3& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  };
  std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
  std::vector<uint32_t> weld(n);
  uint32_t id = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && keyed[i].first != keyed[i - 1].first) ++id;
    weld[keyed[i].second] = id;
  }
  std::vector<uint64_t> edges, reversed;
  edges.reserve(data.indices.size());
  reversed.reserve(data.indices.size());
  double volume = 0.0;
  for (size_t t = 0; t < data.indices.size(); t += 3) {
    uint32_t v[3];
    for (int k = 0; k < 3; ++k) {
      // Checked before the index is used to read weld and positions.
      if (data.indices[t + k] >= n) return false;
      v[k] = weld[data.indices[t + k]];
    }
    if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;  // collapsed: covers nothing
    for (int k = 0; k < 3; ++k) {
      // A directed edge is packed as start in the high half and end in the low half: 3 to 7 is
      // stored here as 3 << 32 | 7 and in `reversed` as 7 << 32 | 3.
      const uint64_t a = v[k], b = v[(k + 1) % 3];
      edges.push_back(a << 32 | b);
      reversed.push_back(b << 32 | a);
    }
    const Vec3 &p0 = data.positions[data.indices[t]], &p1 = data.positions[data.indices[t + 1]],
               &p2 = data.positions[data.indices[t + 2]];
    // Adds six times the signed volume of the tetrahedron between this triangle and the centre. A
    // surface turned inside out has matching edges as well, but its sum is negative; a 1 m box
    // gives 6.
    volume += double(glm::dot(p0 - data.boundsCentre, glm::cross(p1 - data.boundsCentre, p2 - data.boundsCentre)));
  }
  std::sort(edges.begin(), edges.end());
  std::sort(reversed.begin(), reversed.end());
  // Once sorted, the lists are equal only if each directed edge occurs as often as its opposite.
  // An edge on an open border has no partner and makes them differ.
  return !edges.empty() && edges == reversed && volume > 0.0;
}

// Bounds, closed flag and index count are set even without a context. vao_ then stays 0, which
// drawInstanced and the destructor take as nothing to draw or delete.
Mesh::Mesh(const MeshData& data)
    : count_(int(data.indices.size())),
      centre_(data.boundsCentre),
      radius_(data.boundsRadius),
      extents_(data.boundsExtents),
      closed_(data.closed) {
  if (!GraphicsContext::available()) return;
  struct V {
    Vec3 p, n;
    Vec2 uv;
  };
  std::vector<V> verts(data.positions.size());
  for (size_t i = 0; i < verts.size(); ++i) verts[i] = {data.positions[i], data.normals[i], data.uvs[i]};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(2, buffers_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(V)), verts.data(), GL_STATIC_DRAW);
  // Locations 0, 1 and 2 carry position, normal and texture coordinates, and a shader that draws
  // the mesh has to declare them the same way.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
  // The element buffer binding is part of the vertex array's state, so this has to happen while
  // vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  // With 65536 vertices the highest index is 65535, the last that fits 16 bits. drawInstanced must
  // use the same choice, or it would read the index buffer at the wrong width.
  shortIndices_ = data.positions.size() <= 0x10000;
  if (shortIndices_) {
    const std::vector<uint16_t> shorts(data.indices.begin(), data.indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shorts.size() * 2), shorts.data(), GL_STATIC_DRAW);
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * 4), data.indices.data(), GL_STATIC_DRAW);
  }
  InstanceBuffer::enableOn();
  glBindVertexArray(0);
}

Mesh::~Mesh() {
  if (!vao_ || !GraphicsContext::available()) return;
  glDeleteBuffers(2, buffers_);
  glDeleteVertexArrays(1, &vao_);
}

// The vertex array is bound before point(), because GL records attribute pointers in whichever
// array is bound. A count of zero or less draws nothing.
void Mesh::drawInstanced(const InstanceBuffer& instances, size_t first, int count) const {
  if (!vao_ || count <= 0) return;
  glBindVertexArray(vao_);
  instances.point(first);
  glDrawElementsInstanced(GL_TRIANGLES, count_, shortIndices_ ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace og
