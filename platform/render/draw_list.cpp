/*
 * Reorders a pass's items so that equal material and mesh pairs sit side by side, then issues one
 * instanced draw per run. Front-to-back ordering sorts by depth first and hands over to the
 * batching step, which keeps the order in which groups first appear. Sorting must come before
 * drawRuns(), which uploads the records in item order.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/render/frustum.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace og {

void DrawList::batchInOrder() {
  batchOf_.clear();
  batchStart_.clear();
  itemBatch_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    auto [it, fresh] = batchOf_.try_emplace(BatchKey{items_[i].material, items_[i].mesh}, int(batchStart_.size()));
    if (fresh) batchStart_.push_back(0);
    itemBatch_[i] = it->second;
    ++batchStart_[size_t(it->second)];
  }
  size_t at = 0;
  // Turns the counts into start offsets: 2, 1, 3 become 0, 2, 3.
  for (size_t& s : batchStart_) at += std::exchange(s, at);
  sorted_.resize(items_.size());
  // Each start then serves as its batch's write position, so items keep their order within a
  // batch.
  for (size_t i = 0; i < items_.size(); ++i) sorted_[batchStart_[size_t(itemBatch_[i])]++] = items_[i];
  items_.swap(sorted_);
}

void DrawList::batchFrontToBack(Vec3 eye, Vec3 forward, float hugeRadius) {
  depthOrder_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& d = items_[i];
    const Mat4& model = d.instance.model;
    const Vec3 centre = Vec3(model * Vec4(d.mesh->boundsCentre(), 1.f));
    const float radius = d.mesh->boundsRadius() * maxScale(model);
    const float depth = glm::dot(centre - eye, forward);
    // The largest float sorts huge surfaces behind every ordinary depth; the stable sort keeps
    // them in the order they were added.
    depthOrder_.push_back({radius > hugeRadius ? std::numeric_limits<float>::max() : depth, i});
  }
  std::stable_sort(depthOrder_.begin(), depthOrder_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  sorted_.clear();
  for (const auto& [depth, i] : depthOrder_) sorted_.push_back(items_[i]);
  items_.swap(sorted_);
  batchInOrder();
}

// `first` indexes both items_ and the uploaded records, which share one order. Ten instances of a
// 36-index mesh count as 120 triangles.
void DrawList::drawRun(size_t first, size_t count, RenderStats& stats, bool countTriangles) {
  Mesh* mesh = items_[first].mesh;
  mesh->drawInstanced(instances_, first, int(count));
  ++stats.drawCalls;
  if (countTriangles) stats.triangles += int(count) * (mesh->indexCount() / 3);
}

}  // namespace og
