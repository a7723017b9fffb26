/*
 * Passes hits by the player's vehicle on to the manager found at start, with CanCollid shutting
 * out further hits until coolDown clears it. Without a manager nothing is counted and no cool-down
 * starts.
 */
#include "missions/collision_item.h"

#include "missions/collision_count.h"
#include "missions/mission_platform.h"
#include "missions/parking_manager.h"
#include "platform/core/scene.h"

namespace og {

void CollisionItem::start() {
  if (SceneObject* m = scene().findWithTag("Manager")) triggerManager = m->getComponent<ParkingManager>();
}

void CollisionItem::onCollisionEnter(const Collision& collision) {
  if (CanCollid) return;
  if (!hitByPlayer(collision)) return;
  ParkingManager* manager = triggerManager.get();
  if (!manager) return;
  countCollision(*manager);
  CanCollid = true;
  startRoutine("CoolDown", coolDown());
  // Comes last, since it may destroy the manager.
  reportCollision(*manager);
}

Routine CollisionItem::coolDown() {
  co_await seconds(3.f);
  CanCollid = false;
}

}  // namespace og
