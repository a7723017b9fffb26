#pragma once
// Stored counters (coins, experience, career statistics) add with saturation: a player who
// reaches the top keeps the top instead of wrapping to a negative balance.

#include <string>

namespace og {

class PrefStore;

/// a + b, held at the int range's ends instead of overflowing.
int saturatingAdd(int a, int b);

/// Adds `delta` to the integer stored under `key`, saturating.
void addToCounter(PrefStore& prefs, const std::string& key, int delta);

}  // namespace og
