#pragma once
// Number formatting shared by the mission displays.

#include <string>

namespace og {

/// The shortest decimal text that reads back as `v` (2.0 -> "2", 2.5 -> "2.5").
std::string shortestDecimal(float v);
/// The two-digit rule of the mission displays: a value below 10 gets a leading "0" (5 -> "05").
std::string twoDigits(float v);
/// Minutes and whole seconds as "MM:SS" under the two-digit rule; seconds below 0 read as 0.
std::string minutesSeconds(float minutes, float seconds);

}  // namespace og
