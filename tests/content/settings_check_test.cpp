// The settings file's rules: addresses the game may open, and values its readers expect.
#include <gtest/gtest.h>

#include "platform/content/settings_check.h"

namespace og {
namespace {

// A row is parsed, checked under the name settings.json and compared with the complaint it should
// bring, so a row for a new rule has to break that rule and no other.
TEST(SettingsCheck, AddressesAndValuesOutsideTheRulesAreNamed) {
  struct Case {
    const char* settings;
    const char* expected;  // "" when fine
  };
  const Case cases[] = {
      {R"j({"links": {"rate": "https://example.com/a?b=1"}, "promotion": {"images": ["", "http://x.org/p.png"]}})j", ""},
      {R"j({"links": {"rate": "file:///etc/passwd"}})j", "settings.json: /links/rate: expected an http:// or https:// address"},
      {R"j({"links": {"rate": "javascript:alert(1)"}})j", "/links/rate: expected an http://"},
      {R"j({"links": {"more": "https://a b"}})j", "/links/more: an address may not hold spaces"},
      {R"j({"links": {"rate": 5}})j", "/links/rate: expected an address"},
      {R"j({"promotion": {"images": ["ftp://x/y.png"]}})j", "/promotion/images/0: expected an http://"},
      {R"j({"promotion": {"timeoutMs": 1e300}})j", "/promotion/timeoutMs: expected a number from 100"},
      {R"j({"ads": {"loadSeconds": -1}})j", "/ads/loadSeconds: expected a number from 0"},
      {R"j({"ads": {"failLoads": "yes"}})j", "/ads/failLoads: expected true or false"},
      {R"j([])j", "settings.json: /: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    auto errors = checkSettings(nlohmann::json::parse(c.settings), "settings.json");
    if (!*c.expected) {
      // The streamed message is evaluated when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    // One broken rule must give exactly one complaint, and stopping here keeps errors[0] from
    // being read when there is none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
  // The address is 14 + 200000 = 200014 characters long, with an allowed scheme and no spaces, so
  // its length is what gets refused.
  EXPECT_NE(addressProblem("https://x.org/" + std::string(200000, 'a')).find("longer than"), std::string::npos);
}

}  // namespace
}  // namespace og
