#pragma once
// Leads the player through an ordered list of checkpoints and points the vehicle's guide light
// at the next one.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class SceneObject;
}

namespace og::flow {

class FlashLight;

class CheckpointManager : public Component {
 public:
  /// Index of the current checkpoint; only ever rises.
  int currentCheckpoint = 0;
  /// The checkpoints in the order they are to be passed.
  std::vector<Ref<SceneObject>> checkpoints;

  void start() override;

  /// The player passed the current checkpoint: show the next one and point the light at it.
  void NextCheckpoint();

 private:
  Routine startSequence();
  void hideAll();
  Ref<FlashLight> fLight;
};

}  // namespace og::flow
