/*
 * Registers CarPhysicsController under its name, with no fields or operations.
 */
#include "kit/car_physics_controller.h"

#include "platform/content/registry.h"

namespace og {

void registerCarPhysicsComponents(Registry& r) { r.add<CarPhysicsController>("CarPhysicsController"); }

}  // namespace og
