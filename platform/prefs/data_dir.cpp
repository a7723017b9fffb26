#include "platform/prefs/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace og {
namespace {

std::filesystem::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No HOME (a service account, a bare container): ask the password database.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path defaultDataDir() {
  std::filesystem::path base;
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    base = xdg;
  else
    base = homeDir() / ".local" / "share";
  std::filesystem::path dir = base / "outrigger";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // a failure shows when the store opens
  return dir;
}

std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir) { return dataDir / "prefs.db"; }

}  // namespace og
