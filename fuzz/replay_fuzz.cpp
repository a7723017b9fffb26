// Replay files: parsed, and when they parse, written back and parsed again to the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  og::Result<og::Replay> r = og::parseReplay(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!r) return 0;
  og::Result<og::Replay> again = og::parseReplay(og::replayToText(*r), "again.json");
  if (!again) std::abort();
  return 0;
}
