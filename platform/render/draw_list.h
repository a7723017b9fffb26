#pragma once
// The objects of one pass in draw order. Items of the same material and mesh are moved next to
// each other and go to the driver as one instanced draw.

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/instance_buffer.h"

namespace og {

class Material;
class Mesh;
struct RenderStats;

/// One object drawn with one material (null for depth-only passes).
struct DrawItem {
  const Material* material;
  Mesh* mesh;
  InstanceData instance;
};

class DrawList {
 public:
  void clear() { items_.clear(); }
  void add(const DrawItem& d) { items_.push_back(d); }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }

  /// Groups items of the same material and mesh, groups in the order they first appear
  /// (stable, so a scene draws the same way every run; ties in depth resolve alike).
  void batchInOrder();
  /// Orders the items nearest first along `forward` from `eye`, so that what lies behind them
  /// fails the depth test before it is shaded; surfaces wider than `hugeRadius` (the ground,
  /// backdrops) go last, as they lie behind nearly everything. Then batches as batchInOrder,
  /// each batch where its nearest item was.
  void batchFrontToBack(Vec3 eye, Vec3 forward, float hugeRadius);
  const std::vector<DrawItem>& items() const { return items_; }

  /// Uploads the items' records and draws each run of equal material and mesh once; `prepare`
  /// sets up the run's program and material and says whether to draw it.
  template <class Prepare>
  void drawRuns(Prepare&& prepare, RenderStats& stats, bool countTriangles = false);

 private:
  void drawRun(size_t first, size_t count, RenderStats& stats, bool countTriangles);

  struct BatchKey {
    const Material* material;
    const Mesh* mesh;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
      return std::hash<const void*>()(k.material) * 31u ^ std::hash<const void*>()(k.mesh);
    }
  };

  std::vector<DrawItem> items_;
  // Scratch kept between passes for its capacity.
  InstanceBuffer instances_;
  std::vector<DrawItem> sorted_;
  std::vector<int> itemBatch_;
  std::vector<size_t> batchStart_;
  std::unordered_map<BatchKey, int, BatchKeyHash> batchOf_;
  std::vector<std::pair<float, size_t>> depthOrder_;
};

template <class Prepare>
void DrawList::drawRuns(Prepare&& prepare, RenderStats& stats, bool countTriangles) {
  if (items_.empty()) return;
  instances_.clear();
  for (const DrawItem& d : items_) instances_.add(d.instance);
  instances_.upload();
  for (size_t first = 0; first < items_.size();) {
    const DrawItem& d = items_[first];
    size_t end = first + 1;
    while (end < items_.size() && items_[end].material == d.material && items_[end].mesh == d.mesh) ++end;
    if (prepare(d)) drawRun(first, end - first, stats, countTriangles);
    first = end;
  }
}

}  // namespace og
