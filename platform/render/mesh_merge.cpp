#include "platform/render/mesh_merge.h"

#include <map>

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
    MeshRenderer* carrier = group.front();
    const Mat4 toCarrier = carrier->node().worldToLocal();
    MeshData merged;
    std::vector<MeshRenderer*> used;
    for (MeshRenderer* r : group) {
      MeshData part;
      if (!makePrimitive(r->mesh, part)) continue;
      appendMesh(merged, part, toCarrier * r->node().localToWorld());
      used.push_back(r);
    }
    if (used.size() < 2 || used.front() != carrier) continue;
    meshes_.push_back(std::make_unique<Mesh>(merged));
    carrier->setMeshData(meshes_.back().get());
    groups_.emplace_back(used.begin(), used.end());
    for (size_t i = 1; i < used.size(); ++i) {
      used[i]->setEnabled(false);
      ++mergedAway_;
    }
  }
}

}  // namespace og
