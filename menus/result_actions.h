#pragma once
// What the four result screens share: moving a family on to its next level.

#include "progress/keys.h"

namespace og {
class Engine;
}

namespace og {

/// Raises the family's level index by one and its unlocked count by one, but never past the new
/// index + 1 (the completion may already have unlocked the next level) and never lowers it.
/// Returns the unlocked count now stored.
int advanceFamily(Engine& engine, const keys::Family& family);

}  // namespace og
