/*
 * Latches delivery, which lets MissionGoal move past placeLine, when the entering collider's own
 * object is tagged "Cargo".
 */
#include "missions/parket.h"

#include "missions/mission_platform.h"
#include "platform/core/scene_object.h"

namespace og {

void parket::onTriggerEnter(Collider& other) {
  if (colliderObject(other).tag() != "Cargo") return;
  delivered_ = true;
  if (SceneObject* f = finsih.get()) f->setActive(true);
}

}  // namespace og
