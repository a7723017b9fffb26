#pragma once
// Every component type of the game, and the game's hooks for the runner.

#include "platform/app/app.h"

namespace og {

class Registry;

/// Declares every platform and game component type.
void registerAllComponents(Registry& registry);
/// The hooks `outrigger` runs with: all component types, and `--level N` stored under the
/// level-index key of the scene's family (the dozer family for scenes of no family).
GameHooks gameHooks();

}  // namespace og
