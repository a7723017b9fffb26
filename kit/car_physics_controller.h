#pragma once
// Stand-in for the car-physics package's vehicle controller, as far as the game reaches it: the
// rewarded-video placements look the first one up; the driving itself is the game's own.

#include "platform/core/component.h"

namespace og {

class Registry;

class CarPhysicsController : public Component {};

void registerCarPhysicsComponents(Registry& r);

}  // namespace og
