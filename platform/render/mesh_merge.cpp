#include "platform/render/mesh_merge.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/mesh_renderer.h"

namespace og {

namespace {

void collect(Node& n, std::vector<MeshRenderer*>& out) {
  for (MeshRenderer* r : n.object().getComponents<MeshRenderer>())
    if (r->enabled() && r->materialNames.size() <= 1) out.push_back(r);
  for (Node* c : n.children())
    if (c->object().activeSelf()) collect(*c, out);
}

}  // namespace

std::vector<MeshRenderer*> MeshMerge::partsOf(const MeshRenderer& carrier) const {
  std::vector<MeshRenderer*> parts;
  for (const auto& group : groups_) {
    if (group.front().get() != &carrier) continue;
    for (const Ref<MeshRenderer>& r : group)
      if (MeshRenderer* p = r.get()) parts.push_back(p);
  }
  return parts;
}

void MeshMerge::start() {
  std::vector<MeshRenderer*> parts;
  collect(node(), parts);
  // Parts by material, in the order they come, the first of each carrying the merged mesh.
  std::map<std::string, std::vector<MeshRenderer*>> byMaterial;
  std::vector<std::string> order;
  for (MeshRenderer* r : parts) {
    // Shadow settings are per draw, so they split groups too.
    const std::string key = (r->materialNames.empty() ? std::string() : r->materialNames[0]) + (r->castShadows ? "|c" : "|-") +
                            (r->receiveShadows ? "r" : "-");
    auto [it, fresh] = byMaterial.try_emplace(key);
    if (fresh) order.push_back(key);
    it->second.push_back(r);
  }
  for (const std::string& key : order) {
    const auto& group = byMaterial[key];
    if (group.size() < 2) continue;
    struct Built {
      MeshRenderer* r;
      MeshData data;
      Vec3 at;  // centre in the world
    };
    std::vector<Built> built;
    for (MeshRenderer* r : group) {
      Built b{r, {}, {}};
      if (!makePrimitive(r->mesh, b.data)) continue;
      b.data.computeBounds();
      b.at = r->node().transformPoint(b.data.boundsCentre);
      built.push_back(std::move(b));
    }
    if (built.size() < 2) continue;
    // A merge is culled as one, so a ring of kerbs round the site would be drawn whole for any
    // part on screen: parts spread wider than a cell are split into one piece per ground cell.
    // The grid starts at the group's corner, so a small group never straddles a line.
    Vec2 lo(built.front().at.x, built.front().at.z), hi = lo;
    for (const Built& b : built) {
      lo = glm::min(lo, Vec2(b.at.x, b.at.z));
      hi = glm::max(hi, Vec2(b.at.x, b.at.z));
    }
    const bool spread = hi.x - lo.x > kMergeCell || hi.y - lo.y > kMergeCell;
    std::map<std::pair<int, int>, std::vector<const Built*>> byCell;
    std::vector<std::pair<int, int>> cells;
    for (const Built& b : built) {
      std::pair<int, int> cell{0, 0};
      if (spread) cell = {int(std::floor((b.at.x - lo.x) / kMergeCell)), int(std::floor((b.at.z - lo.y) / kMergeCell))};
      auto [it, fresh] = byCell.try_emplace(cell);
      if (fresh) cells.push_back(cell);
      it->second.push_back(&b);
    }
    for (const auto& cell : cells) {
      const auto& piece = byCell[cell];
      if (piece.size() < 2) continue;
      MeshRenderer* carrier = piece.front()->r;
      const Mat4 toCarrier = carrier->node().worldToLocal();
      MeshData merged;
      for (const Built* b : piece) appendMesh(merged, b->data, toCarrier * b->r->node().localToWorld());
      meshes_.push_back(std::make_unique<Mesh>(merged));
      carrier->setMeshData(meshes_.back().get());
      auto& refs = groups_.emplace_back();
      for (const Built* b : piece) refs.emplace_back(b->r);
      for (size_t i = 1; i < piece.size(); ++i) {
        piece[i]->r->setEnabled(false);
        ++mergedAway_;
      }
    }
  }
}

}  // namespace og
