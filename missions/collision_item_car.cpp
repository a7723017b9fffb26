/*
 * Feeds the player's hits to the manager and sets off the car's own alarm. CanCollid blocks repeat
 * hits until coolDown clears it, while CarAlarm loops on past the cool-down.
 */
#include "missions/collision_item_car.h"

#include "missions/collision_count.h"
#include "missions/mission_platform.h"
#include "missions/parking_manager.h"
#include "platform/core/scene.h"

namespace og {

void CollisionItemCar::start() {
  if (SceneObject* m = scene().findWithTag("Manager")) triggerManager = m->getComponent<ParkingManager>();
}

void CollisionItemCar::onCollisionEnter(const Collision& collision) {
  if (CanCollid) return;
  if (!hitByPlayer(collision)) return;
  ParkingManager* manager = triggerManager.get();
  if (!manager) return;
  countCollision(*manager);
  // One alarm sequence only: a second one would flip the lights back in step with the first.
  if (!isRoutineRunning("CarAlarm")) startRoutine("CarAlarm", CarAlarm());
  if (SoundEmitter* own = object().getComponent<SoundEmitter>()) playEmitter(*own);
  CanCollid = true;
  startRoutine("CoolDown", coolDown());
  // Comes last, since it may destroy the manager.
  reportCollision(*manager);
}

// Toggles rather than sets, so lamps that begin in opposite states blink alternately. A delay of
// 0.5 gives a full cycle of one second.
Routine CollisionItemCar::CarAlarm() {
  for (;;) {
    for (const Ref<Light>& l : AlarmLights)
      if (Light* light = l.get()) toggleLight(*light);
    co_await seconds(AlarmDelay);
  }
}

Routine CollisionItemCar::coolDown() {
  co_await seconds(3.f);
  CanCollid = false;
}

}  // namespace og
