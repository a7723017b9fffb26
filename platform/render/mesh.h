#pragma once
// Triangle meshes: generated primitives with normals and texture coordinates, and their GPU
// buffers. Sizes follow the usual editor primitives: a 1 m box, a sphere of diameter 1, a
// cylinder and a capsule 2 m tall and 1 m across, a 10 m plane facing up, a 1 m quad facing -z.
// Front faces wind so that (b − a) × (c − a) points out of the surface in world axes.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace og {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  /// Centre and radius of a sphere holding every position; half the size of their box.
  Vec3 boundsCentre{0.f};
  float boundsRadius = 0.f;
  Vec3 boundsExtents{0.f};
  /// Known to be a closed surface (isClosedSurface): set by makePrimitive, kept by merges of
  /// closed parts, false for anything else.
  bool closed = false;
  void computeBounds();
};

MeshData makeBox();
MeshData makeSphere(int segments = 24, int rings = 16);
MeshData makeCylinder(int segments = 24);
MeshData makeCapsule(int segments = 24, int rings = 8);
MeshData makePlane(int cells = 10);
MeshData makeQuad();
/// The primitive called `name` ("box", "cube", "sphere", "cylinder", "capsule", "plane", "quad")
/// or a kit shape with its parameters (mesh_kit_names.h), marked closed when it is; false when
/// there is no such mesh.
bool makePrimitive(const std::string& name, MeshData& out);

/// Whether the triangles close round a volume with every face outwards: after welding equal
/// positions, each edge is walked once each way, and the enclosed volume is positive. Such a
/// surface hides its back faces from every outside view.
bool isClosedSurface(const MeshData& data);

/// A mesh uploaded to the GPU. Without a GL context it keeps only its bounds.
class InstanceBuffer;

class Mesh {
 public:
  explicit Mesh(const MeshData& data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  /// Draws `count` copies, one per record of `instances` from `first` on.
  void drawInstanced(const InstanceBuffer& instances, size_t first, int count) const;
  int indexCount() const { return count_; }
  Vec3 boundsCentre() const { return centre_; }
  float boundsRadius() const { return radius_; }
  /// Half the size of the box round every position, about boundsCentre().
  Vec3 boundsExtents() const { return extents_; }
  /// Made from data known to be closed (MeshData::closed).
  bool closed() const { return closed_; }

 private:
  unsigned vao_ = 0;
  unsigned buffers_[2] = {0, 0};
  int count_ = 0;
  Vec3 centre_{0.f};
  float radius_ = 0.f;
  Vec3 extents_{0.f};
  bool closed_ = false;
  bool shortIndices_ = false;
};

}  // namespace og
