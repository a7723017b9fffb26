/*
 * Pulses the checkpoint's height and reports the player's entry to the manager found among its
 * parents. A routine flips the target height while update eases toward it.
 */
#include "missions/checkpoint.h"

#include "missions/checkpoint_manager.h"
#include "missions/mission_platform.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/scene_object.h"

namespace og {

void Checkpoint::awake() { man = object().getComponentInParent<CheckpointManager>(); }

void Checkpoint::start() {
  trans = &node();
  sizeTemp = trans->localScale().y;
  ease();
  startRoutine("ScaleChange", ScaleChange());
}

void Checkpoint::update() { ease(); }

void Checkpoint::ease() {
  if (!trans) return;
  Vec3 s = trans->localScale();
  // Covers a share of the remaining distance: at speed 7 and a 0.02 s frame, 14%, so 1.4 heading
  // for 4 becomes 1.764.
  s.y = Lerp(s.y, sizeTemp, time().deltaTime * speed);
  trans->setLocalScale(s);
}

Routine Checkpoint::ScaleChange() {
  for (;;) {
    co_await seconds(delayTime);
    // state begins false, so the first target is maxSize.
    sizeTemp = state ? minSize : maxSize;
    state = !state;
  }
}

void Checkpoint::onTriggerEnter(Collider& other) {
  if (!colliderObject(other).compareTag("Player")) return;
  if (CheckpointManager* m = man.get()) m->NextCheckpoint();
  object().setActive(false);
}

}  // namespace og
