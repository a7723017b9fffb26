#pragma once
// A static triangle mesh: a generated primitive by name ("box", "cube", "plane", "quad",
// "cylinder", "sphere", "capsule", sized like the render primitives) or explicit triangles.
// It never moves with a dynamic body; under one it stays static and follows its node.

#include <string>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"

namespace og {

class MeshCollider : public Collider {
 public:
  /// Primitive name; ignored when `vertices` is not empty.
  std::string mesh = "box";
  /// Explicit triangle mesh in node coordinates.
  std::vector<Vec3> vertices;
  /// Three vertex indices per triangle; empty means consecutive triples of `vertices`.
  std::vector<int> triangles;

  void setMesh(std::string name) {
    mesh = std::move(name);
    fieldsChanged();
  }
  /// Explicit triangles; an empty `indices` takes the vertices three by three.
  void setTriangles(std::vector<Vec3> points, std::vector<int> indices = {}) {
    vertices = std::move(points);
    triangles = std::move(indices);
    fieldsChanged();
  }

  ShapeKey shapeKey() const override;
  Result<std::unique_ptr<btCollisionShape>> makeShape(Vec3 scale) const override;
  bool staticOnly() const override { return true; }
};

/// Triangles of a named primitive (three positions per triangle); empty for an unknown name.
std::vector<Vec3> primitiveTriangles(const std::string& name);

}  // namespace og
