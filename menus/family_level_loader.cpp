/*
 * Shows the level object named by the family's saved index, using one untyped helper that all
 * loader instances share.
 */
#include "menus/family_level_loader.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og {

// All levels are hidden first, so one left active in the scene cannot remain beside the chosen one
// or show for an index out of range.
void showSavedLevel(Engine& engine, std::string_view loader, const std::vector<Ref<SceneObject>>& levels, int index) {
  for (const auto& level : levels)
    if (SceneObject* o = level.get()) o->setActive(false);
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    engine.log.line(loader, "saved level " + std::to_string(index) + " is outside the " +
                                std::to_string(levels.size()) + " levels of this scene; none is shown");
    return;
  }
  if (SceneObject* o = levels[static_cast<size_t>(index)].get()) o->setActive(true);
}

template <keys::FamilyId F, int Slot>
void FamilyLevelLoader<F, Slot>::start() {
  showSavedLevel(engine(), componentName(), Levels, engine().prefs->getInt(keys::levelId(keys::family(F))));
}

// The header declares these instances extern, so their code must be generated here; another family
// or slot needs a line in both places.
template class FamilyLevelLoader<keys::FamilyId::Dozer>;
template class FamilyLevelLoader<keys::FamilyId::Crane>;
template class FamilyLevelLoader<keys::FamilyId::Crane, 1>;
template class FamilyLevelLoader<keys::FamilyId::Forklift>;
template class FamilyLevelLoader<keys::FamilyId::Tractor>;

}  // namespace og
