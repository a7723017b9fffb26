#pragma once
// Per-object data of the surface and depth programs, read as instanced vertex attributes so
// that every object sharing a mesh and a material goes to the driver as one draw. GL 3.3 has no
// base instance, so a draw points the attributes at its first record instead.

#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace og {

/// What one drawn object hands its shaders (attribute slots 4..11).
struct InstanceData {
  Mat4 model{1.f};
  glm::mat3 normalMatrix{1.f};  // inverse transpose of the model's upper 3×3
  float receiveShadows = 1.f;
};

/// Attribute slots the programs bind their instance inputs to.
inline constexpr unsigned kModelAttribute = 4, kNormalMatrixAttribute = 8, kReceiveShadowsAttribute = 11;

/// The records of one pass in draw order, uploaded once before its draws.
class InstanceBuffer {
 public:
  InstanceBuffer() = default;
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void clear() { records_.clear(); }
  /// Appends a record; returns its index.
  size_t add(const InstanceData& d) {
    records_.push_back(d);
    return records_.size() - 1;
  }
  size_t size() const { return records_.size(); }
  /// Sends the records to the GPU (a fresh store each time, so earlier draws keep theirs).
  void upload();
  /// Binds the buffer and points the instance attributes of the bound vertex array at record `first`.
  void point(size_t first) const;

  /// Enables the instance attributes, one step per instance, on the bound vertex array.
  static void enableOn();
  /// Constant values the instance attributes read in vertex arrays that leave them disabled.
  static void setConstant(const InstanceData& d);

 private:
  std::vector<InstanceData> records_;
  unsigned id_ = 0;
};

}  // namespace og
