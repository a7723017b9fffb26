#pragma once
// The speed gauge's needle. The gauge that started last in a scene shows every speed fed to
// the scene's gauge.

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace og {

class UISpeedTractor : public Component {
 public:
  /// Needle angles at the low and the high end of the scale, degrees.
  static constexpr float minSpeed = 117.7f;
  static constexpr float maxSpeed = -83.3f;

  /// Turns the scene's current needle to show `speed` on the scale [min, max]; no gauge, no-op.
  static void ShowSpeed(Scene& scene, float speed, float min, float max);
  /// The needle angle for `speed` on [min, max].
  static float needleAngle(float speed, float min, float max);

  void start() override;
};

/// The scene's current gauge (one per scene rather than one per process, so scenes never share
/// a needle).
class SpeedGaugeSlot : public SceneSystem {
 public:
  explicit SpeedGaugeSlot(Scene&) {}
  Ref<UISpeedTractor> thisSpeed;
};

}  // namespace og
