#pragma once
// The keys a scene's components read on their own, outside the pages' bindings: the drive
// train's pedals, the camera key, the cab doors. A binding may not take one of them, or one
// press would do both.

#include <functional>
#include <string>

#include "platform/input/key_code.h"

namespace og {

class Component;
class Scene;

/// Whether the field `field` of `c` belongs to the page asking (its own bindings): not counted.
using OwnField = std::function<bool(const Component& c, const std::string& field)>;

/// Whether some key field of the scene, active or not and not `own`, holds `k`.
bool sceneUsesKey(const Scene& scene, KeyCode k, const OwnField& own);

}  // namespace og
