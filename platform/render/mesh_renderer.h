#pragma once
// Draws a generated mesh with one or more materials (each material draws the whole mesh once).
// Materials are shared assets; `material()` and `materials()` give this renderer its own copies
// on first use, so changing them changes only this object.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace og {

class Material;
class Mesh;

class MeshRenderer : public Component {
 public:
  /// "box", "sphere", "cylinder", "capsule", "plane" or "quad".
  std::string mesh = "box";
  /// Names of shared materials in the material library.
  std::vector<std::string> materialNames;
  bool castShadows = true;
  bool receiveShadows = true;

  /// The shared materials (resolved from the names on first use).
  const std::vector<std::shared_ptr<Material>>& sharedMaterials();
  std::shared_ptr<Material> sharedMaterial();
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  void setSharedMaterial(std::shared_ptr<Material> m);
  /// This renderer's own copy of its first material, made on first call.
  Material& material();
  /// Own copies of every material.
  std::vector<std::shared_ptr<Material>> materials();
  /// The drawn mesh; null before the first draw or without a renderer.
  Mesh* meshData() const { return mesh_; }
  void setMeshData(Mesh* m) { mesh_ = m; }

  void awake() override;
  void onDestroy() override;

 private:
  void resolve();
  std::vector<std::shared_ptr<Material>> shared_;
  std::vector<bool> instanced_;
  bool resolved_ = false;
  Mesh* mesh_ = nullptr;
};

}  // namespace og
