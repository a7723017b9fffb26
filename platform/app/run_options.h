#pragma once
// The command line of `outrigger` (a contract: tests and tools rely on it).
//
//   outrigger                                   play in a window, starting at "giris"
//   outrigger --scene NAME [--level N]          start in a scene (N, one of its family's levels, is stored first)
//   outrigger --headless ...                    simulate without window, renderer or sound device
//   outrigger --check                           validate every content file, exit 2 on any error
//   outrigger prefs list | get KEY | set KEY VALUE | reset

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace og {

struct RunOptions {
  enum class Mode { Play, Check, Prefs, Help, Version };
  Mode mode = Mode::Play;
  std::vector<std::string> prefsArgs;  // after "prefs"
  std::string scene = "giris";
  bool sceneGiven = false;
  std::optional<int> level;
  bool headless = false;
  std::optional<long> frames;
  std::optional<float> dt;             // fixed frame time
  std::filesystem::path replay;
  std::filesystem::path record;
  std::filesystem::path report;
  std::vector<std::string> watches;
  /// A picture of the frame `frame` (0-based) written to `file`; several may be asked for.
  struct Shot {
    std::filesystem::path file;
    long frame = 0;
  };
  std::vector<Shot> screenshots;
  std::filesystem::path dataDir;       // empty: the default save-data folder
  std::filesystem::path contentDir;    // empty: found beside the executable, else ./content
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;              // --size: the stored resolution does not resize the window
};

/// The options, or what is wrong with the arguments.
Result<RunOptions> parseCommandLine(const std::vector<std::string>& args);
/// The usage text printed by --help and after bad arguments.
const char* usageText();
/// "outrigger <version>\n", the project's version.
const char* versionText();

}  // namespace og
