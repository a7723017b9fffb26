/*
 * Splits a collision into counting and reporting. Both work on the manager's CollisionCount, so
 * counting must come first for the report to show the new number and judge it.
 */
#include "flow/collision_count.h"

#include <string>

#include "flow/keys.h"
#include "flow/mission_platform.h"
#include "flow/parking_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"

namespace og::flow {

void countCollision(ParkingManager& manager) {
  // This count belongs to the mission; the stored total below grows across missions.
  manager.CollisionCount += 1;
  if (PrefStore* prefs = manager.engine().prefs)
    prefs->setInt(keys::totalCollisions(), prefs->getInt(keys::totalCollisions()) + 1);
  if (SoundEmitter* alarm = manager.AlarmSound.get()) playEmitter(*alarm);
}

void reportCollision(ParkingManager& manager) {
  setText(manager.CollistionCountText, std::to_string(manager.CollisionCount));
  // A mission that has already ended (completed, finished or failed) fails no more.
  if (manager.CollisionCount < 4 || manager.hasEnded()) return;
  // Marked before the consequences, so a further report returns above and the failure is not
  // counted twice.
  manager.markEnded();
  if (SceneObject* m = manager.FailedMenu.get()) m->setActive(true);
  if (SceneObject* c = manager.Controller.get()) c->setActive(false);
  Scene& scene = manager.scene();
  if (SceneObject* player = scene.findWithTag("Player")) freezeBody(*player);
  if (PrefStore* prefs = manager.engine().prefs)
    prefs->setInt(keys::totalFailed(), prefs->getInt(keys::totalFailed()) + 1);
  // Comes last because the steps above still read the manager's references.
  scene.destroy(manager);
}

}  // namespace og::flow
