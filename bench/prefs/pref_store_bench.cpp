// Preference store: a read (aim: under 100 ns) and the end-of-frame commit of 100 changed keys
// (aim: under 1 ms) on a store file in the system's temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"

namespace {

struct BenchStore {
  std::filesystem::path dir;
  og::Log log;
  std::unique_ptr<og::PrefStore> store;
  BenchStore() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "og-prefs-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    store = std::move(*og::PrefStore::open(dir / "prefs.db", log));
    // A store the size of a played-through career: stars, times, garage items.
    for (int i = 0; i < 300; ++i) {
      store->setInt("Star" + std::to_string(i), 3);
      store->setFloat("TruckSeconds" + std::to_string(i), 12.5f);
    }
    store->commitFrame();
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_PrefRead(benchmark::State& state) {
  BenchStore b;
  const std::string key = "Star42";
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt(key));
}
BENCHMARK(BM_PrefRead);

void BM_PrefReadMissing(benchmark::State& state) {
  BenchStore b;
  const std::string key = "TruckLevelNumTraktor";
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt(key));
}
BENCHMARK(BM_PrefReadMissing);

void BM_CommitFrame100Keys(benchmark::State& state) {
  BenchStore b;
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("Star" + std::to_string(i));
  int value = 0;
  for (auto _ : state) {
    ++value;
    state.PauseTiming();
    for (const auto& k : keys) b.store->setInt(k, value);
    state.ResumeTiming();
    b.store->commitFrame();
  }
}
BENCHMARK(BM_CommitFrame100Keys)->Unit(benchmark::kMicrosecond);

void BM_CommitFrameNothingChanged(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) b.store->commitFrame();
}
BENCHMARK(BM_CommitFrameNothingChanged);

}  // namespace
