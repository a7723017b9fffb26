// `outrigger prefs ...` on a table of command lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/prefs_command.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

// One command line and what it must leave behind. Rows that stop after errContains keep key null,
// which skips the look into the store.
struct CommandCase {
  std::vector<std::string> args;
  int exitCode;
  std::string out;          // exact
  std::string errContains;  // "" = err stays empty
  const char* key = nullptr;  // after the command, this key holds...
  PrefValue::Type type = PrefValue::Type::Int;
  // A double holds both kinds of value exactly: 2147483647 survives here, where a float would
  // round it to 2147483648. Float rows are cast back before comparing.
  double value = 0;
};

// Each row gets its own freshly seeded store, so a refused set that expects Coins to be 1000
// proves the old value was left alone.
TEST(PrefsCommand, Table) {
  // A dot in the text makes set store a float, so 3. turns Coins from int to float, while 1e3 has
  // none and is refused as an integer. Getting an unset key still exits 0: it prints 0 and puts
  // its notice on the error stream.
  const CommandCase cases[] = {
      {{"list"}, 0, "Coins\tint\t1000\nTruckSeconds1\tfloat\t10.5\nwhole\tfloat\t2.0\n", ""},
      {{"get", "Coins"}, 0, "1000\n", ""},
      {{"get", "TruckSeconds1"}, 0, "10.5\n", ""},
      {{"get", "Star9"}, 0, "0\n", "not set"},
      {{"set", "TruckLevelNumvinc", "30"}, 0, "", "", "TruckLevelNumvinc", PrefValue::Type::Int, 30},
      {{"set", "Coins", "-5"}, 0, "", "", "Coins", PrefValue::Type::Int, -5},
      {{"set", "Coins", "2147483647"}, 0, "", "", "Coins", PrefValue::Type::Int, 2147483647},
      {{"set", "TruckMinutes0", "1.25"}, 0, "", "", "TruckMinutes0", PrefValue::Type::Float, 1.25f},
      {{"set", "Coins", "3."}, 0, "", "", "Coins", PrefValue::Type::Float, 3.f},
      {{"set", "Coins", "2147483648"}, 2, "", "32-bit", "Coins", PrefValue::Type::Int, 1000},
      {{"set", "Coins", "12abc"}, 2, "", "not an integer", "Coins", PrefValue::Type::Int, 1000},
      {{"set", "Coins", "1e3"}, 2, "", "not an integer"},
      {{"set", "Coins", "1.2.3"}, 2, "", "not a finite float"},
      {{"set", "Coins", ""}, 2, "", "empty"},
      {{"set", "Coins"}, 2, "", "usage:"},
      {{"get"}, 2, "", "usage:"},
      {{"list", "extra"}, 2, "", "usage:"},
      {{"reset", "now"}, 2, "", "usage:", "Coins", PrefValue::Type::Int, 1000},
      {{"frob"}, 2, "", "unknown command 'frob'"},
      {{}, 2, "", "missing command"},
      {{"reset"}, 0, "", "", "Coins", PrefValue::Type::Int, 0},
  };
  for (const CommandCase& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE("prefs " + line);
    Log log;
    auto store = PrefStore::inMemory(log);
    store->setInt("Coins", 1000);
    store->setFloat("TruckSeconds1", 10.5f);
    // A whole float must be listed as 2.0, or it would look like an int.
    store->setFloat("whole", 2.f);
    std::ostringstream out, err;
    EXPECT_EQ(runPrefsCommand(c.args, *store, out, err), c.exitCode);
    EXPECT_EQ(out.str(), c.out);
    if (c.errContains.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_NE(err.str().find(c.errContains), std::string::npos) << err.str();
    }
    if (c.key && c.type == PrefValue::Type::Int) {
      EXPECT_EQ(store->getInt(c.key), static_cast<int32_t>(c.value));
    } else if (c.key) {
      EXPECT_EQ(store->getFloat(c.key), static_cast<float>(c.value));
    }
    // Reading 0 cannot tell a cleared key from one stored as 0, so a successful reset must also
    // leave no keys.
    if (c.args == std::vector<std::string>{"reset"}) {
      EXPECT_TRUE(store->keys().empty());
    }
  }
}

// Each block ends by destroying its store, so the next open can learn the value only from the
// file.
TEST(PrefsCommand, SetAndResetReachTheFile) {
  test::TempDir dir;
  Log log;
  auto path = dir.path() / "prefs.db";
  std::ostringstream out, err;
  {
    auto o = PrefStore::open(path, log);
    ASSERT_EQ(runPrefsCommand({"set", "Coins", "77"}, **o, out, err), 0);
  }
  {
    auto o = PrefStore::open(path, log);
    EXPECT_EQ((*o)->getInt("Coins"), 77);
    ASSERT_EQ(runPrefsCommand({"reset"}, **o, out, err), 0);
  }
  EXPECT_TRUE((*PrefStore::open(path, log))->keys().empty());
}

}  // namespace
}  // namespace og
