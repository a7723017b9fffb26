/*
 * Adds to stored integers with saturation, comparing against the bound minus b before the sum,
 * because signed overflow itself is undefined behaviour.
 */
#include "progress/counters.h"

#include <limits>

#include "platform/prefs/pref_store.h"

namespace og {

int saturatingAdd(int a, int b) {
  constexpr int hi = std::numeric_limits<int>::max();
  constexpr int lo = std::numeric_limits<int>::min();
  if (b > 0 && a > hi - b) return hi;
  if (b < 0 && a < lo - b) return lo;
  return a + b;
}

void addToCounter(PrefStore& prefs, const std::string& key, int delta) {
  prefs.setInt(key, saturatingAdd(prefs.getInt(key), delta));
}

}  // namespace og
