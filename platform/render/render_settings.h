#pragma once
// The scene's look: sky material, ambient light and fog. A RenderSettings component in a scene
// writes these into the scene's render world when it wakes; code changes them on the world.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class Material;

/// Live settings of one scene's rendering.
struct SceneLook {
  std::shared_ptr<Material> skyMaterial;
  Vec3 ambientSky{0.45f, 0.5f, 0.6f};
  Vec3 ambientGround{0.25f, 0.23f, 0.2f};
  bool fog = false;
  Vec4 fogColor{0.7f, 0.75f, 0.8f, 1.f};
  /// Exponential-squared density per metre.
  float fogDensity = 0.01f;
};

class RenderSettings : public Component {
 public:
  std::string skyMaterial = "SkyClearDay";
  Vec4 ambientSky{0.45f, 0.5f, 0.6f, 1.f};
  Vec4 ambientGround{0.25f, 0.23f, 0.2f, 1.f};
  bool fog = false;
  Vec4 fogColor{0.7f, 0.75f, 0.8f, 1.f};
  float fogDensity = 0.01f;

  void awake() override;
};

}  // namespace og
