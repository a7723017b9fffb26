#include "missions/collision_count.h"

#include <string>

#include "progress/counters.h"
#include "progress/keys.h"
#include "missions/mission_platform.h"
#include "missions/parking_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"

namespace og {

namespace {
bool inPlayerVehicle(const SceneObject* o) {
  for (; o; o = o->parentObject())
    if (o->compareTag("Player")) return true;
  return false;
}
}  // namespace

bool hitByPlayer(const Collision& collision) {
  // The vehicle's chassis, cab and wheels carry no tag of their own: the tag sits on the vehicle.
  if (inPlayerVehicle(collisionObject(collision))) return true;
  return collision.rigidbody && inPlayerVehicle(&collision.rigidbody->object());
}

void countCollision(ParkingManager& manager) {
  manager.CollisionCount = saturatingAdd(manager.CollisionCount, 1);
  if (PrefStore* prefs = manager.engine().prefs)
    addToCounter(*prefs, keys::totalCollisions(), 1);
  if (SoundEmitter* alarm = manager.AlarmSound.get()) playEmitter(*alarm);
}

void reportCollision(ParkingManager& manager) {
  setText(manager.CollistionCountText, std::to_string(manager.CollisionCount));
  // A mission that has already ended (completed, finished or failed) fails no more.
  if (manager.CollisionCount < 4 || manager.hasEnded()) return;
  manager.markEnded();
  if (SceneObject* m = manager.FailedMenu.get()) m->setActive(true);
  if (SceneObject* c = manager.Controller.get()) c->setActive(false);
  Scene& scene = manager.scene();
  if (SceneObject* player = scene.findWithTag("Player")) freezeBody(*player);
  if (PrefStore* prefs = manager.engine().prefs)
    addToCounter(*prefs, keys::totalFailed(), 1);
  scene.destroy(manager);
}

}  // namespace og
