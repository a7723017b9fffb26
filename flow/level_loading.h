#pragma once
// What the family level loaders share: show the one level object the saved index names.

#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {
class Engine;
}

namespace og::flow {

/// Hides every level, then shows levels[index] when the index is in range. An index past the
/// list (a finished family) or below 0 leaves all hidden, with one log line naming `loader`.
void showSavedLevel(Engine& engine, std::string_view loader, const std::vector<Ref<SceneObject>>& levels, int index);

}  // namespace og::flow
