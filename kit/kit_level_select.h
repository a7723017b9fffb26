#pragma once
// Stand-in for the mission kit's level-select screen, which serves the dozer family: it opens the
// unlocked entries, shows best times and stars, and stores the chosen level under the unsuffixed
// keys. Unlike the game's own lists it also accepts the index equal to the unlocked count.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "progress/level_list.h"

namespace og {

class Registry;
class Text;

class KitLevelSelect : public Component {
 public:
  /// Lock overlay of entry i.
  std::vector<Ref<SceneObject>> Locks;
  /// First, second and third star image of entry i.
  std::vector<Ref<SceneObject>> star1Level;
  std::vector<Ref<SceneObject>> star2Level;
  std::vector<Ref<SceneObject>> star3Level;
  /// Best-time label of entry i; its length sets how many entries are filled in.
  std::vector<Ref<Text>> bestTime;
  /// Entries whose level has no time limit: no best time is shown for them.
  std::vector<int> untimedLevels;

  void start() override;
  /// Stores `id` as the dozer level when it is at most the unlocked count.
  void SelectLevel(int id);
  /// Writes the last accepted index (0 when none was).
  void SelectLevelNow();

 private:
  LevelChoice choice_{LevelChoice::Limit::UpToCount};
};

/// Declares the kit's level-select screen for content.
void registerKitLevelSelectComponents(Registry& r);

}  // namespace og
