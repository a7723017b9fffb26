/*
 * Reads the settings file afresh on each call and hands back one named section as a copy.
 */
#include "kit/settings_file.h"

#include <filesystem>
#include <string>

#include "platform/core/content_folder.h"
#include "platform/core/engine.h"

namespace og {

Json settingsSection(Engine& engine, std::string_view name) {
  const std::filesystem::path file = contentFolder(engine) / "settings.json";
  Result<Json> parsed = parseJsonFile(file);
  if (!parsed) {
    engine.log.line("settings", parsed.error());
    return Json::object();
  }
  const Json& doc = *parsed;
  const std::string key(name);
  // Order matters: the document must be an object before the key is looked up, and the key present
  // before its value is read.
  if (!doc.is_object() || !doc.contains(key) || !doc[key].is_object()) {
    engine.log.line("settings", file.string() + ": no object at /" + key);
    return Json::object();
  }
  return doc[key];
}

}  // namespace og
