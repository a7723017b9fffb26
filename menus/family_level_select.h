#pragma once
// A family's level list: opens unlocked entries, shows best times and stars, and stores the chosen
// level index. One template for every family; what differs is a row of the family table.

#include <vector>

#include "kit/loading_screen.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "progress/keys.h"
#include "progress/level_list.h"

namespace og {

template <keys::FamilyId F>
class FamilyLevelSelect : public Component {
 public:
  /// Lock overlay of entry i.
  std::vector<Ref<SceneObject>> Locks;
  // Menu pages; nothing here uses them.
  Ref<SceneObject> currentMenu;
  Ref<SceneObject> nextMenu;
  /// First, second and third star image of entry i.
  std::vector<Ref<SceneObject>> star1Level;
  std::vector<Ref<SceneObject>> star2Level;
  std::vector<Ref<SceneObject>> star3Level;
  /// Best-time label of entry i; its length sets how many entries are filled in.
  std::vector<Ref<Text>> bestTime;
  /// Entries whose level has no time limit; they show no best time.
  std::vector<int> untimedLevels;
  // Kept for the scenes that set them; nothing here uses them.
  Ref<SceneObject> selectDialog;
  Ref<SceneObject> loading;
  Ref<LoadingScreen> gecikme;

  void start() override;
  /// Stores `id` as the family's level when it is below the unlocked count.
  void SelectLevel(int id);
  /// Writes the last accepted index (0 when none was) as the family's level.
  void SelectLevelNow();

 private:
  LevelChoice choice_{LevelChoice::Limit::BelowCount};
};

extern template class FamilyLevelSelect<keys::FamilyId::Crane>;
extern template class FamilyLevelSelect<keys::FamilyId::Forklift>;
extern template class FamilyLevelSelect<keys::FamilyId::Tractor>;

using LevelSelectvinc = FamilyLevelSelect<keys::FamilyId::Crane>;
using LevelSelectForklift = FamilyLevelSelect<keys::FamilyId::Forklift>;
using LevelSelectTraktor = FamilyLevelSelect<keys::FamilyId::Tractor>;

}  // namespace og
