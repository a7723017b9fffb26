/*
 * Checks a picture's signature and header, cheapest test first, and reports its size or the reason
 * for refusal. Width and height are filled in only when ok is true.
 */
#include "platform/render/image_probe.h"

#include <climits>

#include <stb_image.h>

namespace og {

namespace {
bool isPng(const uint8_t* b, size_t n) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length test comes first so that a short body is not read past its end.
  if (n < 8) return false;
  for (int i = 0; i < 8; ++i)
    if (b[i] != sig[i]) return false;
  return true;
}
bool isJpeg(const uint8_t* b, size_t n) { return n >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }
}  // namespace

ImageProbe probeImage(const uint8_t* bytes, size_t size, int maxSide) {
  ImageProbe p;
  if (!bytes || size == 0) {
    p.error = "empty body";
    return p;
  }
  if (!isPng(bytes, size) && !isJpeg(bytes, size)) {
    p.error = "not a PNG or JPEG picture";
    return p;
  }
  // stb_image takes the length as an int, so this has to precede the cast below.
  if (size > static_cast<size_t>(INT_MAX)) {
    p.error = "too large";
    return p;
  }
  int w = 0, h = 0, comp = 0;
  // Reads the header only; no pixels are decoded.
  if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &comp)) {
    p.error = "damaged picture header";
    return p;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    p.error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is out of range";
    return p;
  }
  p.ok = true;
  p.width = w;
  p.height = h;
  return p;
}

}  // namespace og
