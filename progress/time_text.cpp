/*
 * Turns floats into display text; std::to_chars writes the shortest round-trip digits without a
 * terminator, so res.ptr marks where the string ends.
 */
#include "progress/time_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace og {

std::string shortestDecimal(float v) {
  if (v == 0.f) v = 0.f;  // no "-0"
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string twoDigits(float v) { return (v < 10.f ? "0" : "") + shortestDecimal(v); }

std::string minutesSeconds(float minutes, float seconds) {
  return twoDigits(minutes) + ":" + twoDigits(std::floor(std::max(seconds, 0.f)));
}

}  // namespace og
