#pragma once
// What every level-select screen does at start: open the unlocked entries, and fill in each
// entry's best time and stars from the family's result keys.

#include <vector>

#include "flow/keys.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {
class Engine;
class Text;
}  // namespace og

namespace og::flow {

/// The widgets of one level list, entry i at index i.
struct LevelListWidgets {
  const std::vector<Ref<SceneObject>>& locks;
  const std::vector<Ref<SceneObject>>& star1;
  const std::vector<Ref<SceneObject>>& star2;
  const std::vector<Ref<SceneObject>>& star3;
  const std::vector<Ref<Text>>& bestTime;
};

/// Reads the family's unlocked count (logging "suanki level" + count), hides the locks below it,
/// and fills best times and stars for every best-time label. Returns the count read.
int fillLevelList(Engine& engine, const keys::Family& family, const LevelListWidgets& list);

/// "MM:SS" for a stored best time: minutes and whole seconds under the two-digit rule.
std::string levelBestTimeText(float minutes, float seconds);

}  // namespace og::flow
