/*
 * Connects a family's menu component to its LevelChoice member, which is opened at start and then
 * receives each selection along with the family's table row.
 */
#include "menus/family_level_select.h"

#include <string>

#include "platform/core/engine.h"

namespace og {

template <keys::FamilyId F>
void FamilyLevelSelect<F>::start() {
  // The lists are passed by position, and several share one type, so swapping two would still
  // compile.
  choice_.open(engine(), keys::family(F), {Locks, star1Level, star2Level, star3Level, bestTime, untimedLevels});
}

template <keys::FamilyId F>
void FamilyLevelSelect<F>::SelectLevel(int id) {
  const keys::Family& family = keys::family(F);
  if (!family.selectLog.empty()) log().game(std::string(family.selectLog) + std::to_string(id));
  choice_.select(engine(), family, id);
}

template <keys::FamilyId F>
void FamilyLevelSelect<F>::SelectLevelNow() {
  choice_.selectNow(engine(), keys::family(F));
}

// Dozer has no instance of this template.
template class FamilyLevelSelect<keys::FamilyId::Crane>;
template class FamilyLevelSelect<keys::FamilyId::Forklift>;
template class FamilyLevelSelect<keys::FamilyId::Tractor>;

}  // namespace og
