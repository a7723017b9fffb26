#pragma once
// The guide light on the player's vehicle: blinks the left or the right indicator lamp on the
// side where the current target lies.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class Light;
class Node;
class SceneObject;
}  // namespace og

namespace og {

class FlashLight : public Component {
 public:
  /// Entry 0 is the left indicator lamp, entry 1 the right one.
  std::vector<Ref<Light>> flashLights;

 private:
  float distanceRight = 0.f;
  float distanceLeft = 0.f;
  Ref<SceneObject> tLeft;
  Ref<SceneObject> tRight;
  Ref<SceneObject> tTarget;

 public:
  /// Half period of the blinking, in seconds.
  float flashTime = 0.47f;
  /// Guidance on; switched on by the checkpoint manager.
  bool isActive = false;

 private:
  bool fRight = false;
  bool fLeft = false;

 public:
  void start() override;
  void update() override;

  /// The node the lamps point the way to.
  void SetTarget(Node* newTarget);
  /// True while the right (left) lamp is the one blinking.
  bool blinkingRight() const { return fRight; }
  bool blinkingLeft() const { return fLeft; }

 private:
  Routine startSequence();
  Routine RightFlashing();
  Routine LeftFlashing();
  Light* lamp(size_t i) const;
};

}  // namespace og
