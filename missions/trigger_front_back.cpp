/*
 * Enter and exit share one filter, which writes a flag only when the trigger's type and the
 * collider's tag agree, so a Front trigger ignores the Back marker and the reverse.
 */
#include "missions/trigger_front_back.h"

#include "missions/mission_platform.h"
#include "missions/parking_manager.h"

namespace og {

void TriggerFrontBack::onTriggerEnter(Collider& other) { hold(other, true); }

void TriggerFrontBack::onTriggerExit(Collider& other) { hold(other, false); }

void TriggerFrontBack::hold(Collider& other, bool inside) {
  ParkingManager* m = manager.get();
  if (!m) return;
  const SceneObject& o = colliderObject(other);
  if (triggerType == TriggerType::Front && o.compareTag("Front")) m->tFront = inside;
  else if (triggerType == TriggerType::Back && o.compareTag("Back")) m->tBack = inside;
}

}  // namespace og
