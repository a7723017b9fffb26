// The preference store: read rules, commit points, durability and recovery from damaged files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/pref_store.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

// Checks a store that answers reads from pending writes at once but puts them on disk only at
// commitFrame, flush or close. The durability tests write through one store, let it go, then
// reopen the same path and read what came back; rowsOnDisk looks at the file from outside while a
// store is still open. The fixture gives each test a temporary folder and one log shared by the
// stores it opens, so a message stays there until it is cleared.
struct StoreFixture : ::testing::Test {
  test::TempDir dir;
  Log log;
  std::filesystem::path file() const { return dir.path() / "prefs.db"; }
  // Returns null after recording the failure; EXPECT is used because ASSERT needs a function that
  // returns void.
  std::unique_ptr<PrefStore> open() {
    Result<std::unique_ptr<PrefStore>> o = PrefStore::open(file(), log);
    EXPECT_TRUE(o) << o.error();
    return o ? std::move(*o) : nullptr;
  }
  // Lists the damaged stores that were moved away, one entry each: a -wal file moved along with
  // its store is not counted.
  std::vector<std::filesystem::path> asideFiles() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 &&
          e.path().filename().string().find("-wal") == std::string::npos)
        out.push_back(e.path());
    return out;
  }
};

/// Counts rows through a second connection: what another process would see on disk.
int rowsOnDisk(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // A read-only open does not create the file, and a second connection sees committed rows only.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  // Stays -1 when the query fails, which keeps a missing table apart from an empty one.
  int n = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

// A type mismatch gives zero and not a converted value: 1200 read as a float is 0, not 1200.0.
TEST(PrefStoreReads, MissingAndOtherTypeReadZero) {
  Log log;
  auto store = PrefStore::inMemory(log);
  store->setInt("Coins", 1200);
  store->setFloat("TruckSeconds4", 10.5f);
  EXPECT_EQ(store->getInt("Coins"), 1200);
  EXPECT_EQ(store->getFloat("TruckSeconds4"), 10.5f);
  EXPECT_EQ(store->getInt("Star4"), 0);               // never written
  EXPECT_EQ(store->getFloat("Star4"), 0.f);
  EXPECT_EQ(store->getFloat("Coins"), 0.f);           // holds an int
  EXPECT_EQ(store->getInt("TruckSeconds4"), 0);       // holds a float
  EXPECT_EQ(store->getInt("coins"), 0);               // keys are case-sensitive

  // A write of the other type replaces the key, and is seen at once.
  store->setFloat("Coins", 2.25f);
  EXPECT_EQ(store->getInt("Coins"), 0);
  EXPECT_EQ(store->getFloat("Coins"), 2.25f);
  store->setInt("Coins", INT32_MIN);
  EXPECT_EQ(store->getInt("Coins"), INT32_MIN);
}

TEST(PrefStoreReads, KeysListsTypesSortedByKey) {
  Log log;
  auto store = PrefStore::inMemory(log);
  // b goes in before a, so a list in order of insertion would fail below.
  store->setInt("b", 2);
  store->setFloat("a", 1.5f);
  store->setInt("", 7);  // an empty key is a key like any other
  auto keys = store->keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].key, "");
  EXPECT_EQ(keys[1].key, "a");
  EXPECT_EQ(keys[1].value.type, PrefValue::Type::Float);
  EXPECT_EQ(keys[1].value.f, 1.5f);
  EXPECT_EQ(keys[2].value.type, PrefValue::Type::Int);
  EXPECT_EQ(keys[2].value.i, 2);
}

TEST_F(StoreFixture, ValuesSurviveReopenExactly) {
  {
    auto store = open();
    store->setInt("TruckLevelNumvinc", 4);
    store->setFloat("TruckSeconds2", 59.999f);
    // SQLite turns a NaN bound as a double into NULL, so it survives only if the store allows for
    // that. NaN is unequal to itself, hence isnan after the reopen.
    store->setFloat("odd", std::nanf(""));
    store->setFloat("big", 3.4e38f);
    store->setInt("min", INT32_MIN);
    store->commitFrame();
  }
  auto store = open();
  EXPECT_EQ(store->getInt("TruckLevelNumvinc"), 4);
  EXPECT_EQ(store->getFloat("TruckSeconds2"), 59.999f);
  EXPECT_TRUE(std::isnan(store->getFloat("odd")));
  EXPECT_EQ(store->getFloat("big"), 3.4e38f);
  EXPECT_EQ(store->getInt("min"), INT32_MIN);
  EXPECT_EQ(store->keys().size(), 5u);
}

TEST_F(StoreFixture, CommitFrameWritesTheFrameTogether) {
  auto store = open();
  store->setInt("a", 1);
  store->setInt("b", 2);
  store->setFloat("c", 3.f);
  // 0 and not -1: the table exists as soon as the store is open, and only the rows are waiting.
  EXPECT_EQ(rowsOnDisk(file()), 0) << "writes wait for the end of the frame";
  EXPECT_EQ(store->pendingCount(), 3u);
  store->commitFrame();
  EXPECT_EQ(rowsOnDisk(file()), 3);
  EXPECT_EQ(store->pendingCount(), 0u);

  // Rewriting a value that did not change is not a write.
  store->setInt("a", 1);
  EXPECT_EQ(store->pendingCount(), 0u);
  store->setInt("a", 5);
  store->setInt("a", 6);
  // Two writes to one key count once, as pending is counted by key.
  EXPECT_EQ(store->pendingCount(), 1u);
}

TEST_F(StoreFixture, FlushSurvivesAKilledProcess) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child opens its own store after the fork, because an SQLite connection must not be carried
  // across one. It reports through its exit code, 1 for a failed step and 9 for reaching the end,
  // as a test assertion made here would be lost to the parent.
  if (child == 0) {
    Log childLog;
    Result<std::unique_ptr<PrefStore>> o = PrefStore::open(file(), childLog);
    if (!o) _exit(1);
    (*o)->setInt("ads", 1);
    (*o)->setFloat("TruckMinutes3", 2.f);
    if (!(*o)->flush()) _exit(1);
    (*o)->setInt("unflushed", 1);  // never committed: dies with the process
    _exit(9);                         // no destructors, no clean close
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);
  auto store = open();
  EXPECT_EQ(store->getInt("ads"), 1);
  EXPECT_EQ(store->getFloat("TruckMinutes3"), 2.f);
  EXPECT_EQ(store->getInt("unflushed"), 0);
  EXPECT_TRUE(asideFiles().empty()) << "a killed writer does not damage the store";
}

TEST_F(StoreFixture, DeleteAllClearsNowAndOnDisk) {
  {
    auto store = open();
    store->setInt("FirstRun", 3);
    store->setFloat("TruckSeconds0", 4.f);
    store->commitFrame();
    store->deleteAll();
    EXPECT_EQ(store->getInt("FirstRun"), 0);
    EXPECT_TRUE(store->keys().empty());
    store->setInt("Coins", 5);  // written after the clear in the same frame: kept
    // The clear has to reach the disk before the new Coins row, or it would remove that row too.
    store->commitFrame();
  }
  auto store = open();
  ASSERT_EQ(store->keys().size(), 1u);
  EXPECT_EQ(store->getInt("Coins"), 5);
}

TEST_F(StoreFixture, DeleteKeyRemovesOneKeyNowAndOnDisk) {
  {
    auto store = open();
    store->setInt("KeyarrowUp", 5);
    store->setInt("Coins", 7);
    store->commitFrame();
    store->deleteKey("KeyarrowUp");
    store->deleteKey("NeverWritten");
    // find tells a missing key from a stored zero, which getInt cannot.
    EXPECT_EQ(store->find("KeyarrowUp"), nullptr);
    store->setInt("KeyarrowDown", 1);
    store->deleteKey("KeyarrowDown");  // written and removed before any commit
    store->commitFrame();
    EXPECT_EQ(rowsOnDisk(file()), 1);
  }
  auto store = open();
  EXPECT_EQ(store->find("KeyarrowUp"), nullptr);
  EXPECT_EQ(store->find("KeyarrowDown"), nullptr);
  EXPECT_EQ(store->getInt("Coins"), 7);
}

// One way to spoil a store. The test calls apply on an emptied folder, so apply creates the file
// itself.
struct Damage {
  const char* name;
  void (*apply)(const std::filesystem::path& file);
};

// With truncate the file is created or emptied. Without it the file must already exist, and only
// the bytes from `at` onward are replaced, as far as `bytes` reaches.
void writeBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0, bool truncate = true) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out | (truncate ? std::ios::trunc : std::ios::openmode{}));
  f.seekp(at);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The store closes on return, before the caller overwrites part of its file.
void makeRealStore(const std::filesystem::path& file, int keys) {
  Log log;
  auto o = PrefStore::open(file, log);
  for (int i = 0; i < keys; ++i) (*o)->setInt("key" + std::to_string(i), i);
  (*o)->commitFrame();
}

// Covers files that are no database, files cut short, and databases with bad content. SQLite by
// itself takes an empty file for a new database, but here it must be reported as damaged.
const Damage kDamages[] = {
    {"garbage", [](const std::filesystem::path& f) { writeBytes(f, std::string(5000, 'x')); }},
    {"empty file", [](const std::filesystem::path& f) { writeBytes(f, ""); }},
    {"text file", [](const std::filesystem::path& f) { writeBytes(f, "Coins=1000\n"); }},
    {"truncated header", [](const std::filesystem::path& f) { writeBytes(f, std::string("SQLite format 3\0\x10", 18)); }},
    {"broken pages",
     [](const std::filesystem::path& f) {
       makeRealStore(f, 3000);
       // Overwrites bytes 4096 to 12287 and leaves the 100-byte SQLite header alone, so a look at
       // the header would not find the damage.
       writeBytes(f, std::string(8192, '\xab'), 4096, false);
     }},
    {"foreign table",
     [](const std::filesystem::path& f) {
       sqlite3* db = nullptr;
       sqlite3_open(f.c_str(), &db);
       // The database itself is sound, but its prefs table has the single column a, so only a
       // check of the table's layout can reject it.
       sqlite3_exec(db, "CREATE TABLE prefs(a); INSERT INTO prefs VALUES(1)", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     }},
};

TEST_F(StoreFixture, DamagedFileIsMovedAsideAndPlayStartsFresh) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    // Emptied for each case so that the count of moved files starts at zero; the log is cleared so
    // an earlier case's message cannot pass for this one's.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    log.clear();
    d.apply(file());
    auto before = std::filesystem::file_size(file());

    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(log.contains("is damaged")) << (log.lines().empty() ? "" : log.lines().back());
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), before) << "the damaged file is kept as it was";

    store->setInt("Coins", 7);
    // There is no commitFrame before this: closing the store has to save what is pending.
    store.reset();
    EXPECT_EQ(open()->getInt("Coins"), 7);
    EXPECT_EQ(asideFiles().size(), 1u) << "the fresh store is healthy";
  }
}

TEST_F(StoreFixture, UnusableFolderIsAnErrorNotACrash) {
  writeBytes(dir.path() / "blocker", "a file where a folder should be");
  // Calls PrefStore::open directly, as the fixture's open would record the expected error as a
  // failure.
  Result<std::unique_ptr<PrefStore>> o = PrefStore::open(dir.path() / "blocker" / "prefs.db", log);
  EXPECT_FALSE(o);
  EXPECT_NE(o.error().find("blocker"), std::string::npos) << o.error();
}

TEST_F(StoreFixture, DefaultDataDirFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied before setenv, which may invalidate what getenv returned; afterwards the old pointers
  // are only tested for null.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", (dir.path() / "xdg").c_str(), 1);
  EXPECT_EQ(defaultDataDir(), dir.path() / "xdg" / "outrigger");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "xdg" / "outrigger"));

  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", (dir.path() / "home").c_str(), 1);
  EXPECT_EQ(defaultDataDir(), dir.path() / "home" / ".local" / "share" / "outrigger");

  // A variable that was unset is removed again, not left empty. The checks above are EXPECT, so a
  // failed one still gets here.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
}  // namespace og
