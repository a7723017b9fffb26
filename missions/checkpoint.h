#pragma once
// One checkpoint: its height pulses, and the player passing it moves the checkpoint manager on.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class CheckpointManager;

class Checkpoint : public Component {
 public:
  /// Large height of the pulse.
  float maxSize = 4.f;
  /// Small height of the pulse.
  float minSize = 1.4f;
  /// Seconds between pulse target changes.
  float delayTime = 0.3f;
  /// Easing rate of the height toward its target.
  float speed = 7.f;

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

 private:
  Routine ScaleChange();
  void ease();

  float sizeTemp = 0.f;
  bool state = false;
  Node* trans = nullptr;
  Ref<CheckpointManager> man;
};

}  // namespace og
