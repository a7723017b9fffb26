// The store on a disk that fills up, a store that cannot be written, and a player killed at
// random moments: nothing flushed is lost, nothing unsaved is dropped, and the player is told.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/prefs_command.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process and returns its exit code (-signal when it was killed).
template <class F>
int inChild(F body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::unique_ptr<PrefStore> openStore(const fs::path& file, Log& log) {
  Result<std::unique_ptr<PrefStore>> o = PrefStore::open(file, log);
  return o ? std::move(*o) : nullptr;
}

TEST(FailingDisk, AFullDiskKeepsEveryChangeRetriesAndSaysSo) {
  test::TempDir dir("full");
  fs::path file = dir / "prefs.db";
  int code = inChild([&] {
    Log log;
    auto store = openStore(file, log);
    if (!store) return 10;
    store->setInt("Coins", 100);
    if (!store->flush()) return 11;
    // From here on no file may grow: the disk is full.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{0, RLIM_INFINITY};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit full{static_cast<rlim_t>(fs::file_size(file) + fs::file_size(file.string() + "-wal")), limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    for (int i = 0; i < 2000; ++i) store->setInt("Star" + std::string(100, 'x') + std::to_string(i), 3);
    store->setInt("Coins", 250);
    store->commitFrame();
    store->commitFrame();
    if (!store->saveFailing() || store->saveError().empty()) return 12;
    if (store->getInt("Coins") != 250 || store->pendingCount() != 2001) return 13;
    if (store->flush()) return 14;
    std::ostringstream out, err;
    if (runPrefsCommand({"set", "Gems", "1"}, *store, out, err) != 1 || err.str().find("could not be saved") == std::string::npos)
      return 15;
    // Said once, not once a frame.
    int retries = 0;
    for (const auto& l : log.lines()) retries += l.find("will retry") != std::string::npos;
    if (retries != 1) return 16;
    // Room again: the next commit saves everything that waited.
    setrlimit(RLIMIT_FSIZE, &limit);
    store->commitFrame();
    if (store->saveFailing() || !log.contains("saved again")) return 17;
    if (!store->flush()) return 18;
    return 0;
  });
  ASSERT_EQ(code, 0);
  Log log;
  auto store = openStore(file, log);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("Coins"), 250);
  EXPECT_EQ(store->getInt("Gems"), 1);
  EXPECT_EQ(store->getInt("Star" + std::string(100, 'x') + "1999"), 3);
}

TEST(FailingDisk, AReadOnlyStoreOpensForReading) {
  test::TempDir dir("readonly");
  fs::path file = dir / "prefs.db";
  {
    Log log;
    auto store = openStore(file, log);
    ASSERT_TRUE(store);
    store->setInt("Coins", 42);
    ASSERT_TRUE(store->flush());
  }
  // Root writes anywhere, so the reader becomes another user; anyone else loses write rights.
  const bool root = geteuid() == 0;
  fs::permissions(dir.path(), root ? fs::perms(0755) : fs::perms(0555));
  fs::permissions(file, root ? fs::perms(0644) : fs::perms(0444));
  int code = inChild([&] {
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) return 20;
    Log log;
    auto store = openStore(file, log);
    if (!store) return 21;
    if (!store->readOnly() || store->getInt("Coins") != 42) return 22;
    if (!log.contains("read-only")) return 23;
    std::ostringstream out, err;
    if (runPrefsCommand({"list"}, *store, out, err) != 0 || out.str().find("Coins") == std::string::npos) return 24;
    if (runPrefsCommand({"set", "Coins", "1"}, *store, out, err) != 1) return 25;
    if (store->getInt("Coins") != 1 || !store->saveFailing()) return 26;  // kept in memory for this run
    return 0;
  });
  fs::permissions(dir.path(), fs::perms(0700));
  fs::permissions(file, fs::perms(0600));
  EXPECT_EQ(code, 0);
  Log log;
  EXPECT_EQ(openStore(file, log)->getInt("Coins"), 42);
}

// A player that earns a coin a frame and flushes every few frames, killed with SIGKILL at a
// random moment: every value it reported flushed must be there, in a store that opens clean.
TEST(FailingDisk, KilledAtRandomMomentsLosesNothingFlushed) {
  test::TempDir dir("kill");
  fs::path file = dir / "prefs.db";
  std::mt19937 random(12345);
  constexpr int kTrials = 60;
  int lost = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    if (child == 0) {
      close(pipeFds[0]);
      Log log;
      auto store = openStore(file, log);
      if (!store) _exit(1);
      int32_t coins = store->getInt("Coins");
      for (int frame = 0;; ++frame) {
        store->setInt("Coins", ++coins);
        store->setFloat("Seconds" + std::to_string(frame % 50), static_cast<float>(frame));
        store->commitFrame();
        if (frame % 4 == 3) {
          if (!store->flush()) _exit(2);
          // Only now is the value promised.
          if (write(pipeFds[1], &coins, sizeof coins) != sizeof coins) _exit(3);
        }
      }
    }
    close(pipeFds[1]);
    std::uniform_int_distribution<int> wait(0, 40000);
    usleep(static_cast<useconds_t>(wait(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    int32_t promised = 0, v = 0;
    while (read(pipeFds[0], &v, sizeof v) == sizeof v) promised = v;
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself, code " << WEXITSTATUS(status);

    Log log;
    auto store = openStore(file, log);
    ASSERT_TRUE(store) << "trial " << trial;
    EXPECT_FALSE(log.contains("damaged")) << "trial " << trial << ": " << log.lines().front();
    if (store->getInt("Coins") < promised) ++lost;
  }
  EXPECT_EQ(lost, 0) << "of " << kTrials << " kills";
}

}  // namespace
}  // namespace og
