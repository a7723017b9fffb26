/*
 * Switches a scene's level objects so that only the one at the saved index is active, skipping
 * null references.
 */
#include "flow/level_loading.h"

#include <string>

#include "platform/core/engine.h"

namespace og::flow {

void showSavedLevel(Engine& engine, std::string_view loader, const std::vector<Ref<SceneObject>>& levels, int index) {
  // Hiding comes first, so levels left active in the scene go away even when the index is rejected
  // below.
  for (const auto& level : levels)
    if (SceneObject* o = level.get()) o->setActive(false);
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    engine.log.line(loader, "saved level " + std::to_string(index) + " is outside the " +
                                std::to_string(levels.size()) + " levels of this scene; none is shown");
    return;
  }
  if (SceneObject* o = levels[static_cast<size_t>(index)].get()) o->setActive(true);
}

}  // namespace og::flow
