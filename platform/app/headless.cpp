#include "platform/app/headless.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace og {

namespace fs = std::filesystem;

HeadlessResult runHeadless(RunOptions options, const GameHooks& hooks) {
  static std::atomic<int> counter{0};
  fs::path scratch = fs::temp_directory_path() /
                     ("outrigger-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(scratch);
  options.headless = true;
  if (options.dataDir.empty()) options.dataDir = scratch / "data";
  if (options.report.empty()) options.report = scratch / "report.json";
  HeadlessResult r;
  r.exitCode = runApp(options, hooks);
  std::ifstream in(options.report);
  if (in) r.report = nlohmann::json::parse(in, nullptr, false);
  if (r.report.is_discarded()) r.report = nullptr;
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return r;
}

}  // namespace og
