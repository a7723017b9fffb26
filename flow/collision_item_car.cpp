/*
 * Counts player hits with a three-second cooldown, and on each counted hit also plays the object's
 * own sound, if it has one. The first such hit starts a blinking alarm. Its loop has no exit of
 * its own, so it goes on after the cooldown ends, and later hits find it running.
 */
#include "flow/collision_item_car.h"

#include "flow/collision_count.h"
#include "flow/mission_platform.h"
#include "flow/parking_manager.h"
#include "platform/core/scene.h"

namespace og::flow {

void CollisionItemCar::start() {
  if (SceneObject* m = scene().findWithTag("Manager")) triggerManager = m->getComponent<ParkingManager>();
}

void CollisionItemCar::onCollisionEnter(const Collision& collision) {
  if (CanCollid) return;
  const SceneObject* other = collisionObject(collision);
  if (!other || !other->compareTag("Player")) return;
  ParkingManager* manager = triggerManager.get();
  if (!manager) return;
  countCollision(*manager);
  // One alarm sequence only: a second one would flip the lights back in step with the first.
  if (!isRoutineRunning("CarAlarm")) startRoutine("CarAlarm", CarAlarm());
  if (SoundEmitter* own = object().getComponent<SoundEmitter>()) playEmitter(*own);
  CanCollid = true;
  startRoutine("CoolDown", coolDown());
  reportCollision(*manager);
}

Routine CollisionItemCar::CarAlarm() {
  for (;;) {
    // The first toggle comes before any wait, so the lights change as soon as the routine runs.
    for (const Ref<Light>& l : AlarmLights)
      if (Light* light = l.get()) toggleLight(*light);
    co_await seconds(AlarmDelay);
  }
}

Routine CollisionItemCar::coolDown() {
  co_await seconds(3.f);
  CanCollid = false;
}

}  // namespace og::flow
