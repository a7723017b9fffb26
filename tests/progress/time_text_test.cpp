/*
 * Pins how numbers become clock text: values below ten gain a leading zero, and minutesSeconds
 * cuts seconds instead of rounding, so 5.7 shows as 05.
 */
#include <gtest/gtest.h>

#include "progress/time_text.h"

namespace og {
namespace {

TEST(TimeText, TwoDigitRuleInShortestForm) {
  const struct {
    float v;
    const char* text;
  } cases[] = {{0.f, "00"}, {2.f, "02"}, {9.f, "09"}, {10.f, "10"}, {59.f, "59"}, {120.f, "120"}, {2.5f, "02.5"}};
  for (const auto& c : cases) EXPECT_EQ(twoDigits(c.v), c.text) << c.v;
  EXPECT_EQ(minutesSeconds(2.f, 5.7f), "02:05");
  EXPECT_EQ(minutesSeconds(1.f, -0.02f), "01:00");  // never "01:0-1"
}

}  // namespace
}  // namespace og
