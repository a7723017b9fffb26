/*
 * Counts a hit when the player's object touches this one, then ignores further contacts for three
 * seconds.
 */
#include "flow/collision_item.h"

#include "flow/collision_count.h"
#include "flow/mission_platform.h"
#include "flow/parking_manager.h"
#include "platform/core/scene.h"

namespace og::flow {

void CollisionItem::start() {
  if (SceneObject* m = scene().findWithTag("Manager")) triggerManager = m->getComponent<ParkingManager>();
}

void CollisionItem::onCollisionEnter(const Collision& collision) {
  // CanCollid is true while the cooldown runs, so a set flag means contacts are ignored.
  if (CanCollid) return;
  const SceneObject* other = collisionObject(collision);
  if (!other || !other->compareTag("Player")) return;
  ParkingManager* manager = triggerManager.get();
  if (!manager) return;
  countCollision(*manager);
  // Set only after the tag and manager checks, so a touch by another object does not start the
  // cooldown.
  CanCollid = true;
  startRoutine("CoolDown", coolDown());
  reportCollision(*manager);
}

Routine CollisionItem::coolDown() {
  co_await seconds(3.f);
  CanCollid = false;
}

}  // namespace og::flow
