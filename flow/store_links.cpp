/*
 * Looks up a named link in settings.json under the content folder, logging the reason when the
 * file cannot be parsed or holds no such text.
 */
#include "flow/store_links.h"

#include <cstdlib>
#include <filesystem>

#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"

namespace og::flow {

namespace {

// A registered content library decides first, then the OUTRIGGER_CONTENT variable, then a content
// folder relative to the working directory.
std::filesystem::path contentRoot(const Engine& engine) {
  if (const auto* lib = engine.services.find<ContentLibrary>()) return lib->root();
  if (const char* env = std::getenv("OUTRIGGER_CONTENT")) return env;
  return "content";
}

}  // namespace

std::string storeLink(Engine& engine, std::string_view name) {
  const std::filesystem::path file = contentRoot(engine) / "settings.json";
  std::string error;
  Json doc = parseJsonFile(file, error);
  if (!error.empty()) {
    engine.log.line("settings", error);
    return "";
  }
  const std::string key(name);
  const Json* links = doc.is_object() && doc.contains("links") ? &doc["links"] : nullptr;
  // The checks run left to right, so the value is read only once the key is known to exist, and a
  // number under it is logged, not converted.
  if (!links || !links->is_object() || !links->contains(key) || !(*links)[key].is_string()) {
    engine.log.line("settings", file.string() + ": no text at /links/" + key);
    return "";
  }
  return (*links)[key].get<std::string>();
}

}  // namespace og::flow
