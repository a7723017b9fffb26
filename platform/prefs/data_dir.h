#pragma once
// Where the player's save data lives.

#include <filesystem>

namespace og {

/// $XDG_DATA_HOME/outrigger, else ~/.local/share/outrigger; created if missing.
std::filesystem::path defaultDataDir();
/// The preference store file inside a save-data folder.
std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir);

}  // namespace og
