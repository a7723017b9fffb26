/*
 * Turns the Vertical and Horizontal axes into a scaled step and turn in update, which fixedUpdate
 * applies in the object's own space; without input the forward step and the turn are zero.
 */
#include "vehicles/common/movement.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace og {

void Movement::update() {
  const Input* in = engine().input;
  const float dt = time().deltaTime;
  movement.z = (in ? in->getAxis("Vertical") : 0.f) * speed * dt;
  rotation = (in ? in->getAxis("Horizontal") : 0.f) * rotateSpeed * dt;
}

void Movement::fixedUpdate() {
  node().translate(movement, Space::Self);
  node().rotate(Vec3(0.f, rotation, 0.f), Space::Self);
}

}  // namespace og
