#pragma once
// Leads the player through an ordered list of checkpoints and points the vehicle's guide light
// at the next one. The level's finish (its parking bay) stays closed until the last one is passed.

#include <vector>


#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class SceneObject;
}

namespace og {

class FlashLight;

class CheckpointManager : public Component {
 public:
  /// Index of the current checkpoint; only ever rises.
  int currentCheckpoint = 0;
  /// The checkpoints in the order they are to be passed.
  std::vector<Ref<SceneObject>> checkpoints;
  /// Hidden at start, shown (and the guide light pointed at it) once the last checkpoint is
  /// passed: the route must be driven before the mission can end.
  Ref<SceneObject> finish;

  void start() override;

  /// The player passed the current checkpoint: show the next one and point the light at it.
  void NextCheckpoint();

  /// True once every checkpoint has been passed.
  bool routeDone() const { return currentCheckpoint >= static_cast<int>(checkpoints.size()); }
  /// The checkpoints the player sees: the start one is never shown (the level passes it for
  /// the player), so the route is the ones after it.
  int routeLength() const;
  /// Which of those the player is heading for, from 1 to routeLength().
  int routeLeg() const;

 private:
  Routine startSequence();
  void hideAll();
  Ref<FlashLight> fLight;
  int startCheckpoint_ = 0;
};

}  // namespace og
