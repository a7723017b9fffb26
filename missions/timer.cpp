/*
 * Turns the scaled clock into label text: start stores the clock as zero point, and each update
 * splits the difference into three whole numbers. The static format does the same split for a
 * given time.
 */
#include "missions/timer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "missions/mission_platform.h"
#include "platform/core/time.h"

namespace og {
namespace {

// Whole units of a non-negative time, saturating instead of overflowing on absurd values.
int wholeUnits(double v) {
  // The negated test also catches NaN, which would make the cast below undefined.
  if (!(v > 0.0)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  return static_cast<int>(std::floor(v));
}

std::string label(int minutes, int seconds, int fraction) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d : %02d : %02d", minutes, seconds, fraction);
  return buf;
}

}  // namespace

void Timer::start() { starttime = static_cast<float>(Component::time().time); }

void Timer::update() {
  timecount = static_cast<float>(Component::time().time) - starttime;
  // For 65.5 s: 65.5 / 60 floors to 1, the remainder 5.5 to 5, and 6550 modulo 100 leaves 50.
  minutes = wholeUnits(timecount / 60.0);
  seconds = wholeUnits(std::fmod(static_cast<double>(timecount), 60.0));
  fraction = wholeUnits(std::fmod(static_cast<double>(timecount) * 100.0, 100.0));
  setText(timerLabel, label(minutes, seconds, fraction));
}

std::string Timer::format(float elapsed) {
  return label(wholeUnits(elapsed / 60.0), wholeUnits(std::fmod(static_cast<double>(elapsed), 60.0)),
               wholeUnits(std::fmod(static_cast<double>(elapsed) * 100.0, 100.0)));
}

}  // namespace og
