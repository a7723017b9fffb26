/*
 * Wraps runApp() in a scratch folder for whatever paths the caller left empty, and loads the
 * report before that folder is deleted.
 */
#include "platform/app/headless.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "platform/content/json_reader.h"

namespace og {

namespace fs = std::filesystem;

HeadlessResult runHeadless(RunOptions options, const GameHooks& hooks) {
  static std::atomic<int> counter{0};
  // The process id keeps parallel processes apart; the atomic counter does so for calls within
  // one.
  fs::path scratch = fs::temp_directory_path() /
                     ("outrigger-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(scratch);
  options.headless = true;
  if (options.dataDir.empty()) options.dataDir = scratch / "data";
  if (options.report.empty()) options.report = scratch / "report.json";
  HeadlessResult r;
  r.exitCode = runApp(options, hooks);
  if (Result<Json> report = readJsonFile(options.report)) r.report = std::move(*report);
  // With an error code, a failed clean-up does not throw and lose the result.
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return r;
}

}  // namespace og
