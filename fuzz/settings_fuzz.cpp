// The settings file: read and checked as --check does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/content/json_reader.h"
#include "platform/content/settings_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  og::Result<og::Json> j = og::readJsonText(std::string(reinterpret_cast<const char*>(data), size), "settings.json");
  if (!j) return 0;
  (void)og::checkSettings(*j, "settings.json");
  return 0;
}
