#pragma once
// The one content folder of a run. The runner resolves it once (--content, OUTRIGGER_CONTENT,
// beside the executable) and installs it among the engine's services; everything that reads a
// content file (materials, textures, UI images, sounds, settings) asks here, so a run started
// from any folder reads the same files.

#include <filesystem>

namespace og {

class Engine;

struct ContentFolder {
  std::filesystem::path root;
};

/// The installed folder; without one (tests, tools) OUTRIGGER_CONTENT, else ./content.
std::filesystem::path contentFolder(const Engine& engine);

}  // namespace og
