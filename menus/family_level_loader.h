#pragma once
// A family's level loader: at scene start shows the one level object the saved index names.
// One template for every family; `Slot` picks the family's loader name (the crane scenes keep a
// second loader under a name of its own).

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "progress/keys.h"

namespace og {

class Engine;

/// Hides every level, then shows levels[index] when the index is in range. An index past the
/// list (a finished family) or below 0 leaves all hidden, with one log line naming `loader`.
void showSavedLevel(Engine& engine, std::string_view loader, const std::vector<Ref<SceneObject>>& levels, int index);

template <keys::FamilyId F, int Slot = 0>
class FamilyLevelLoader : public Component {
 public:
  /// The family's levels in index order.
  std::vector<Ref<SceneObject>> Levels;

  void start() override;
  /// The component name this loader is registered and logs under, from the family table.
  static std::string_view componentName() { return keys::family(F).loaderTypes[Slot]; }
};

extern template class FamilyLevelLoader<keys::FamilyId::Dozer>;
extern template class FamilyLevelLoader<keys::FamilyId::Crane>;
extern template class FamilyLevelLoader<keys::FamilyId::Crane, 1>;
extern template class FamilyLevelLoader<keys::FamilyId::Forklift>;
extern template class FamilyLevelLoader<keys::FamilyId::Tractor>;

using LevelLoaderDozer = FamilyLevelLoader<keys::FamilyId::Dozer>;
using LevelLoadervinc = FamilyLevelLoader<keys::FamilyId::Crane>;
using LevelLoader = FamilyLevelLoader<keys::FamilyId::Crane, 1>;
using LevelLoaderForklift = FamilyLevelLoader<keys::FamilyId::Forklift>;
using LevelLoaderTraktor = FamilyLevelLoader<keys::FamilyId::Tractor>;

}  // namespace og
