#include "menus/result_actions.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og {

namespace {
int saturatingIncrement(int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; }
}  // namespace

int advanceFamily(Engine& engine, const keys::Family& family) {
  PrefStore& prefs = *engine.prefs;
  const int index = saturatingIncrement(prefs.getInt(keys::levelId(family)));
  prefs.setInt(keys::levelId(family), index);

  // Continuing only has to open the level it moves to; a completion of the newest level has
  // already unlocked it, and an old level must not unlock another one each time.
  const int count = prefs.getInt(keys::levelNum(family));
  const int raised = std::max(count, std::min(saturatingIncrement(count), saturatingIncrement(index)));
  prefs.setInt(keys::levelNum(family), raised);
  return raised;
}

}  // namespace og
