// Runs before any test: the content folder and the offscreen video driver, for runs outside ctest.
#include <cstdlib>

namespace {
const bool kEnvironment = [] {
  setenv("OUTRIGGER_CONTENT", OG_CONTENT_DIR, 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();
}  // namespace
