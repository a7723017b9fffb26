/*
 * Applies a steady force and torque to the object's active body, replacing either vector with its
 * last finite value when it is not finite.
 */
#include "platform/physics/constant_force.h"

#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"

namespace og {

void ConstantForce::fixedUpdate() {
  RigidBody* b = object().getComponent<RigidBody>();
  if (!b || !b->isActiveAndEnabled()) return;
  const bool usable = isFinite(force) && isFinite(torque);
  if (!usable) {
    if (!refused_) log().line("physics", "constant force on " + object().path() + " with NaN or infinity refused; the last usable one acts");
    refused_ = true;
    if (!isFinite(force)) force = goodForce_;
    if (!isFinite(torque)) torque = goodTorque_;
  } else if (force != goodForce_ || torque != goodTorque_) {
    // Only a changed, finite value re-arms the log; the restored values equal the good ones.
    refused_ = false;
  }
  goodForce_ = force;
  goodTorque_ = torque;
  if (force != Vec3(0.f)) b->addForce(force);
  if (torque != Vec3(0.f)) b->addTorque(torque);
}

}  // namespace og
