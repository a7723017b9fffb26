#pragma once
// What a downloaded body holds before anything decodes it: only PNG and JPEG pictures of a sane
// size are taken, so a hostile server cannot make the game decode a huge or odd image.

#include <cstddef>
#include <cstdint>
#include <string>

namespace og {

struct ImageProbe {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::string error;  ///< why it is refused
};

/// Reads the kind and size from the header of `bytes`; refuses anything but PNG and JPEG and
/// sides of 0 or over `maxSide` pixels.
ImageProbe probeImage(const uint8_t* bytes, size_t size, int maxSide = 4096);

}  // namespace og
