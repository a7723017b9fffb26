#pragma once
// Merges the renderers under an object into one mesh per material, so a dressed machine costs
// a few draws instead of one per part. Put it on a group whose parts stay still relative to
// each other (they may all move together): the merge is made once, at start, from the parts'
// poses then. Each material's mesh is drawn by the first of its renderers; the others are
// switched off. Parts whose mesh cannot be built, or that carry more than one material, stay
// as they are. Parts spread over more than one ground cell (kMergeCell metres a side) are merged
// per cell, so each piece is culled on its own.

#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace og {

class Mesh;
class MeshRenderer;

/// Side of the ground cells a spread merge is split by, in metres.
inline constexpr float kMergeCell = 25.f;

class MeshMerge : public Component {
 public:
  void start() override;
  /// Renderers switched off by the merge (for tests and tools).
  int mergedAway() const { return mergedAway_; }
  /// The renderers whose meshes `carrier` draws, itself first; empty when it carries no merge.
  /// Benchmarks draw them one by one to compare against the merged draw.
  std::vector<MeshRenderer*> partsOf(const MeshRenderer& carrier) const;

 private:
  std::vector<std::unique_ptr<Mesh>> meshes_;
  std::vector<std::vector<Ref<MeshRenderer>>> groups_;  // carrier first
  int mergedAway_ = 0;
};

}  // namespace og
