/*
 * Fills a level-select list from stored progress and records which level the player picks.
 * fillLevelList reads the unlocked count, opens locks and writes times and stars;
 * LevelChoice::open keeps that count, select checks an index against it before storing, and
 * selectNow stores the last accepted index again. open must run before select, since the count is
 * 0 until then.
 */
#include "progress/level_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "progress/time_text.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"

namespace og {

namespace {

void setShown(const std::vector<Ref<SceneObject>>& list, size_t i, bool shown) {
  if (i < list.size())
    if (SceneObject* o = list[i].get()) o->setActive(shown);
}

}  // namespace

std::string levelBestTimeText(float minutes, float seconds) {
  // Flooring drops the fraction: 1 and 5.9 give "01:05".
  return twoDigits(minutes) + ":" + twoDigits(std::floor(seconds));
}

int fillLevelList(Engine& engine, const keys::Family& family, const LevelListWidgets& list) {
  PrefStore& prefs = *engine.prefs;
  const int count = prefs.getInt(keys::levelNum(family));
  engine.log.game("suanki level" + std::to_string(count));

  // Locks at or past the count keep whatever the scene gave them.
  for (size_t i = 0; static_cast<long long>(i) < count && i < list.locks.size(); ++i)
    if (SceneObject* lock = list.locks[i].get()) lock->setActive(false);

  // The label list sets how many entries are filled; setShown lets the star lists be shorter.
  for (size_t i = 0; i < list.bestTime.size(); ++i) {
    const int level = static_cast<int>(i);
    const float m = prefs.getFloat(keys::truckMinutes(family, level));
    const float s = prefs.getFloat(keys::truckSeconds(family, level));
    const bool timed = std::find(list.untimed.begin(), list.untimed.end(), level) == list.untimed.end();
    if (Text* label = list.bestTime[i].get()) label->text = timed ? levelBestTimeText(m, s) : std::string();

    const int stars = prefs.getInt(keys::star(family, level));
    if (stars < 0 || stars > 3) continue;  // an unknown value keeps the scene's own stars
    // Stars add up: a stored 2 shows the first two and hides the third, and 0 hides all three.
    setShown(list.star1, i, stars >= 1);
    setShown(list.star2, i, stars >= 2);
    setShown(list.star3, i, stars >= 3);
  }
  return count;
}

void LevelChoice::open(Engine& engine, const keys::Family& family, const LevelListWidgets& list) {
  unlocked_ = fillLevelList(engine, family, list);
}

void LevelChoice::select(Engine& engine, const keys::Family& family, int id) {
  // With 3 unlocked, BelowCount takes up to index 2 and UpToCount also takes 3.
  const bool allowed = limit_ == Limit::BelowCount ? id < unlocked_ : id <= unlocked_;
  if (!allowed) return;
  chosen_ = id;
  engine.prefs->setInt(keys::levelId(family), id);
}

void LevelChoice::selectNow(Engine& engine, const keys::Family& family) const {
  engine.prefs->setInt(keys::levelId(family), chosen_);
}

}  // namespace og
