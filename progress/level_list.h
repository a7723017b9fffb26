#pragma once
// What every level-select screen does at start: open the unlocked entries, and fill in each
// entry's best time and stars from the family's result keys.

#include <vector>

#include "progress/keys.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {
class Engine;
class Text;
}  // namespace og

namespace og {

/// The widgets of one level list, entry i at index i.
struct LevelListWidgets {
  const std::vector<Ref<SceneObject>>& locks;
  const std::vector<Ref<SceneObject>>& star1;
  const std::vector<Ref<SceneObject>>& star2;
  const std::vector<Ref<SceneObject>>& star3;
  const std::vector<Ref<Text>>& bestTime;
  /// Entries whose level has no time limit: their best-time label stays empty, since the time
  /// only ever counts down under a limit. Empty for lists where every level is timed.
  const std::vector<int>& untimed = kEveryLevelTimed;

  static inline const std::vector<int> kEveryLevelTimed{};
};

/// Reads the family's unlocked count (logging "suanki level" + count), hides the locks below it,
/// and fills best times (none for untimed entries) and stars for every best-time label. Returns
/// the count read.
int fillLevelList(Engine& engine, const keys::Family& family, const LevelListWidgets& list);

/// What a level list keeps between its start and the player's choice, and how it stores the choice.
class LevelChoice {
 public:
  /// The game's own lists accept only unlocked entries; the kit's also takes the index equal to
  /// the unlocked count.
  enum class Limit { BelowCount, UpToCount };
  explicit LevelChoice(Limit limit) : limit_(limit) {}

  /// Fills the list (see fillLevelList) and keeps the unlocked count it read.
  void open(Engine& engine, const keys::Family& family, const LevelListWidgets& list);
  /// Stores `id` as the family's level when the limit allows it; otherwise changes nothing.
  void select(Engine& engine, const keys::Family& family, int id);
  /// Writes the last accepted index (0 when none was) as the family's level.
  void selectNow(Engine& engine, const keys::Family& family) const;

 private:
  Limit limit_;
  int unlocked_ = 0;  // count read at open
  int chosen_ = 0;    // last accepted index
};

/// "MM:SS" for a stored best time: minutes and whole seconds under the two-digit rule.
std::string levelBestTimeText(float minutes, float seconds);

}  // namespace og
