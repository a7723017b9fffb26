#pragma once
// A camera's own sky: used instead of the scene's sky material when the camera clears with the
// sky and this component is enabled with a material.

#include <memory>
#include <string>

#include "platform/core/component.h"

namespace og {

class Material;

class Skybox : public Component {
 public:
  /// Name of a sky material in the library.
  std::string materialName;

  std::shared_ptr<Material> material();
  void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

 private:
  std::shared_ptr<Material> material_;
  bool resolved_ = false;
};

/// Marks a camera that draws lens flares (kept for content; flares are not drawn).
class FlareLayer : public Component {};

}  // namespace og
