#pragma once
// The crane family's level list: opens unlocked entries, shows best times and stars, and stores the
// chosen level index.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/kit/loading_screen.h"
#include "platform/ui/text.h"

namespace og::flow {

class LevelSelectvinc : public Component {
 public:
  /// Lock overlay of entry i.
  std::vector<Ref<SceneObject>> Locks;

 private:
  int temp = 0;  // unlocked count read at start

 public:
  // Menu pages; nothing here uses them.
  Ref<SceneObject> currentMenu;
  Ref<SceneObject> nextMenu;
  /// First, second and third star image of entry i.
  std::vector<Ref<SceneObject>> star1Level;
  std::vector<Ref<SceneObject>> star2Level;
  std::vector<Ref<SceneObject>> star3Level;
  /// Best-time label of entry i; its length sets how many entries are filled in.
  std::vector<Ref<Text>> bestTime;
  // Kept for the scenes that set them; nothing here uses them.
  Ref<SceneObject> selectDialog;
  Ref<SceneObject> loading;
  Ref<LoadingScreen> gecikme;

 private:
  int tempID = 0;  // last accepted level index

 public:
  void start() override;
  /// Stores `id` as the family's level when it is below the unlocked count.
  void SelectLevel(int id);
  /// Writes the last accepted index (0 when none was) as the family's level.
  void SelectLevelNow();
};

}  // namespace og::flow
