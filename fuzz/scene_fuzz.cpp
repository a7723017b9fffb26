// Scenes and prefabs as a modder could write them: the input is a scene file; the prefabs it
// names come from the shipped content. Any result but a crash, a hang or a leak is fine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_content.h"
#include "platform/content/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static og::fuzz::ContentRig rig;
  og::Result<og::Json> doc = og::parseJsonText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!doc) return 0;
  og::Scene scene(rig.engine, "fuzz");
  std::vector<std::string> errors;
  (void)rig.content->loadDocument(scene, *doc, "fuzz.json", errors);
  return 0;
}
