/*
 * Steps through the checkpoints by index, showing one at a time and aiming the guide light at it.
 * Passing the last one opens the finish instead. The light is optional: the route advances without
 * it.
 */
#include "missions/checkpoint_manager.h"

#include <algorithm>

#include "missions/flash_light.h"
#include "platform/core/scene.h"

namespace og {

void CheckpointManager::start() {
  startCheckpoint_ = currentCheckpoint;
  startRoutine("Start", startSequence());
}

// With 5 checkpoints and a start index of 0 the route length is 4.
int CheckpointManager::routeLength() const { return std::max(0, static_cast<int>(checkpoints.size()) - 1 - startCheckpoint_); }

// The upper bound is at least 1 to keep the clamp valid on an empty route. With a length of 4,
// index 0 gives leg 1 and index 5 gives leg 4.
int CheckpointManager::routeLeg() const { return std::clamp(currentCheckpoint - startCheckpoint_, 1, std::max(1, routeLength())); }

Routine CheckpointManager::startSequence() {
  hideAll();
  if (SceneObject* f = finish.get(); f && !routeDone()) f->setActive(false);
  co_await endOfFrame();
  SceneObject* player = scene().findWithTag("Player");
  if (!player) co_return;
  // The light may sit on the vehicle's root or on one of its parts.
  fLight = player->getComponentInChildren<FlashLight>();
  FlashLight* light = fLight.get();
  if (!light) co_return;
  if (currentCheckpoint < 0 || currentCheckpoint >= static_cast<int>(checkpoints.size())) {
    logLine("no checkpoint " + std::to_string(currentCheckpoint));
    co_return;
  }
  if (SceneObject* cp = checkpoints[static_cast<size_t>(currentCheckpoint)].get()) light->SetTarget(&cp->node());
  light->isActive = true;
}

void CheckpointManager::NextCheckpoint() {
  // Lets only the call that completes the route open the finish; later calls still raise the
  // index.
  const bool wasDone = routeDone();
  currentCheckpoint += 1;
  hideAll();
  if (routeDone()) {
    SceneObject* f = finish.get();
    if (wasDone || !f) return;
    f->setActive(true);
    if (FlashLight* light = fLight.get()) light->SetTarget(&f->node());
    return;
  }
  // A negative index counts up without showing anything, as the cast below would turn it into a
  // huge one.
  if (currentCheckpoint < 0) return;
  SceneObject* cp = checkpoints[static_cast<size_t>(currentCheckpoint)].get();
  if (!cp) return;
  cp->setActive(true);
  if (FlashLight* light = fLight.get()) light->SetTarget(&cp->node());
}

void CheckpointManager::hideAll() {
  for (const Ref<SceneObject>& c : checkpoints)
    if (SceneObject* o = c.get()) o->setActive(false);
}

}  // namespace og
