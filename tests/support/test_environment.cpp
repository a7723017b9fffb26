// Linked into every test binary: points the tests at the source tree's content and fixtures and
// keeps SDL off the real display and sound card, unless the caller's environment says otherwise.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("OUTRIGGER_CONTENT", OUTRIGGER_SOURCE_DIR "/content", 0);
    setenv("OUTRIGGER_FIXTURES", OUTRIGGER_SOURCE_DIR "/tests/fixtures", 0);
  }
};

const TestEnvironment kEnvironment;

}  // namespace
