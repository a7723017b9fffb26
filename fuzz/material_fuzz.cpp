// The materials file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/render/material.h"

// A new log and library for each run keep one input from affecting the next; rejected text is a
// normal result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  og::Log log;
  og::MaterialLibrary lib;
  (void)lib.loadText(std::string(reinterpret_cast<const char*>(data), size), "materials.json", log);
  return 0;
}
