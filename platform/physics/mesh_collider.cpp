/*
 * Builds the static Bullet triangle shape for a collider, from its own vertices or from a
 * primitive generated by name. Either source becomes one flat list of positions, three per
 * triangle, which is scaled, checked and copied into a mesh that the returned shape owns. Input
 * that cannot form a shape comes back as an error.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>
#include <functional>

#include <btBulletCollisionCommon.h>

namespace og {

namespace {

// Corners must follow each other round the edge: the split runs along the diagonal a-c, so crossed
// corners would fold the surface.
void quad(std::vector<Vec3>& t, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  t.insert(t.end(), {a, b, c, a, c, d});
}

// Rings of a surface of revolution about y: profile points (radius, y) swept round.
void lathe(std::vector<Vec3>& t, const std::vector<Vec2>& profile, int segments) {
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      float a0 = 6.2831853f * float(s) / float(segments), a1 = 6.2831853f * float(s + 1) / float(segments);
      auto at = [&](Vec2 p, float a) { return Vec3(p.x * std::cos(a), p.y, p.x * std::sin(a)); };
      // Where the profile touches the axis (radius 0) two corners coincide, so one of the two
      // triangles has no area and the other closes the cap. The cylinder's 3 profile steps give 3
      // * 16 * 2 = 96 triangles.
      quad(t, at(profile[i], a0), at(profile[i + 1], a0), at(profile[i + 1], a1), at(profile[i], a1));
    }
}

}  // namespace

std::vector<Vec3> primitiveTriangles(const std::string& name) {
  std::vector<Vec3> t;
  if (name == "box" || name == "cube") {
    float h = 0.5f;
    Vec3 v[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    quad(t, v[0], v[1], v[2], v[3]);
    quad(t, v[5], v[4], v[7], v[6]);
    quad(t, v[4], v[0], v[3], v[7]);
    quad(t, v[1], v[5], v[6], v[2]);
    quad(t, v[3], v[2], v[6], v[7]);
    quad(t, v[4], v[5], v[1], v[0]);
  } else if (name == "plane") {
    quad(t, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
  } else if (name == "quad") {
    quad(t, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
  } else if (name == "cylinder") {
    lathe(t, {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 16);
  } else if (name == "sphere" || name == "capsule") {
    bool cap = name == "capsule";
    float r = 0.5f, off = cap ? 0.5f : 0.f;
    std::vector<Vec2> prof;
    for (int i = 0; i <= 8; ++i) {
      float a = -1.5707963f + 3.1415927f * float(i) / 8.f;
      float y = r * std::sin(a) + (i < 4 ? -off : (i > 4 ? off : 0.f));
      prof.push_back({r * std::cos(a), y});
      if (cap && i == 4) prof.push_back({r, off});
    }
    lathe(t, prof, 16);
  }
  return t;
}

// The name hash is cut below 1000003, under 2^24, so it converts to float exactly.
Collider::ShapeKey MeshCollider::shapeKey() const {
  // A cheap fingerprint: the name, the counts and a few coordinates.
  float h = float(std::hash<std::string>{}(mesh) % 1000003);
  float first = vertices.empty() ? 0.f : vertices.front().x + vertices.front().y * 3.f + vertices.back().z * 7.f;
  return {h, float(vertices.size()), float(triangles.size()), first};
}

Result<std::unique_ptr<btCollisionShape>> MeshCollider::makeShape(Vec3 scale) const {
  std::vector<Vec3> tris;
  if (!vertices.empty()) {
    if (triangles.empty()) {
      tris = vertices;
      // Drops an unfinished last triangle: 7 vertices become 6, and 2 become none, which is
      // refused below.
      tris.resize(tris.size() / 3 * 3);
    } else {
      for (int i : triangles) {
        if (i < 0 || size_t(i) >= vertices.size()) {
          return Error{"triangle index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) + " vertices"};
        }
        tris.push_back(vertices[size_t(i)]);
      }
      tris.resize(tris.size() / 3 * 3);
    }
  } else {
    tris = primitiveTriangles(mesh);
    if (tris.empty()) {
      return Error{"unknown mesh \"" + mesh + "\""};
    }
  }
  if (tris.empty()) {
    return Error{"mesh has no triangles"};
  }
  // The shape keeps a pointer to the mesh; both live in one object.
  struct OwningMeshShape : btBvhTriangleMeshShape {
    // The base is built first, from the raw pointer, while m still owns the mesh. Moving m into
    // the member afterwards leaves the mesh at the same address.
    OwningMeshShape(std::unique_ptr<btTriangleMesh> m) : btBvhTriangleMeshShape(m.get(), true), mesh(std::move(m)) {}
    std::unique_ptr<btTriangleMesh> mesh;
  };
  auto m = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i < tris.size(); i += 3) {
    Vec3 a = tris[i] * scale, b = tris[i + 1] * scale, c = tris[i + 2] * scale;
    // Tested after scaling, so a bad scale or an overflow is caught as well as a bad vertex.
    if (!isFinite(a) || !isFinite(b) || !isFinite(c)) {
      return Error{"mesh has a NaN vertex"};
    }
    m->addTriangle(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z), btVector3(c.x, c.y, c.z), true);
  }
  btVector3 lo, hi;
  auto shape = std::make_unique<OwningMeshShape>(std::move(m));
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  // A flat mesh passes: the unscaled plane gives 100 + 0 + 100 = 200. Only vertices that all fall
  // on one point are refused.
  if ((hi - lo).length2() <= 0.f) {
    return Error{"mesh has zero size"};
  }
  return shape;
}

}  // namespace og
