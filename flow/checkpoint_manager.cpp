/*
 * Steps through the checkpoints by index and aims the player's guide light at the current one. The
 * start routine hides them all, waits for the frame to end, then finds the light that
 * NextCheckpoint goes on using.
 */
#include "flow/checkpoint_manager.h"

#include "flow/flash_light.h"
#include "platform/core/scene.h"

namespace og::flow {

void CheckpointManager::start() { startRoutine("Start", startSequence()); }

Routine CheckpointManager::startSequence() {
  hideAll();
  // fLight is empty until this wait is over, so an earlier NextCheckpoint moves the index without
  // aiming; the index is read afterwards and the light catches up.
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
  currentCheckpoint += 1;
  hideAll();
  // Passing the last one ends here: with three checkpoints the index becomes 3, all stay hidden
  // and the light gets no new target.
  if (currentCheckpoint < 0 || currentCheckpoint >= static_cast<int>(checkpoints.size())) return;
  SceneObject* cp = checkpoints[static_cast<size_t>(currentCheckpoint)].get();
  if (!cp) return;
  cp->setActive(true);
  if (FlashLight* light = fLight.get()) light->SetTarget(&cp->node());
}

void CheckpointManager::hideAll() {
  for (const Ref<SceneObject>& c : checkpoints)
    if (SceneObject* o = c.get()) o->setActive(false);
}

}  // namespace og::flow
