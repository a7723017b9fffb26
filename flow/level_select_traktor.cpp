/*
 * Runs the tractor level list: start keeps the unlocked count, which SelectLevel then uses as its
 * upper limit.
 */
#include "flow/level_select_traktor.h"

#include <string>

#include "flow/keys.h"
#include "flow/level_list.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og::flow {

namespace {
const keys::Family& family() { return keys::family(keys::FamilyId::Tractor); }
}  // namespace

void LevelSelectTraktor::start() {
  // The order must match LevelListWidgets; the star lists share one type with Locks, so a swap
  // would still compile.
  temp = fillLevelList(engine(), family(), {Locks, star1Level, star2Level, star3Level, bestTime});
}

void LevelSelectTraktor::SelectLevel(int id) {
  // With a count of 3, id 2 is stored and id 3 is ignored.
  if (id < temp) {
    tempID = id;
    engine().prefs->setInt(keys::levelId(family()), id);
  }
}

void LevelSelectTraktor::SelectLevelNow() { engine().prefs->setInt(keys::levelId(family()), tempID); }

}  // namespace og::flow
