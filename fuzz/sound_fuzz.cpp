// Sound recipes (a recipe of sounds.json, rendered when it parses) and WAV files.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/clip_decoder.h"
#include "platform/audio/synth.h"
#include "platform/content/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)og::decodeWav(std::span<const uint8_t>(data, size));
  og::Result<og::Json> j = og::readJsonText(std::string(reinterpret_cast<const char*>(data), size), "sounds.json");
  if (!j || !j->is_object()) return 0;
  auto clips = j->find("clips");
  if (clips == j->end() || !clips->is_object()) return 0;
  for (const auto& [name, recipe] : clips->items()) {
    og::Result<og::SynthRecipe> r = og::parseRecipe(recipe, 8000);
    // Rendering is the slow part; keep each run short.
    if (r && r->length * static_cast<float>(r->sampleRate) * static_cast<float>(r->layers.size()) < 2e5f)
      (void)og::synthesize(*r, name);
  }
  return 0;
}
