/*
 * Activates the finish object when a collider whose object is tagged "Cargo" enters the trigger.
 */
#include "flow/parket.h"

#include "flow/mission_platform.h"
#include "platform/core/scene_object.h"

namespace og::flow {

void parket::onTriggerEnter(Collider& other) {
  if (colliderObject(other).tag() != "Cargo") return;
  if (SceneObject* f = finsih.get()) f->setActive(true);
}

}  // namespace og::flow
