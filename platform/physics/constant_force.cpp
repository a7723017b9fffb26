#include "platform/physics/constant_force.h"

#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"

namespace og {

void ConstantForce::fixedUpdate() {
  RigidBody* b = object().getComponent<RigidBody>();
  if (!b || !b->isActiveAndEnabled()) return;
  if (force != Vec3(0.f)) b->addForce(force);
  if (torque != Vec3(0.f)) b->addTorque(torque);
}

}  // namespace og
