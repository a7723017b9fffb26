/*
 * Checks a requested start level against the content itself. The scene name selects a family, the
 * family names its scene and loader type, and a walk through that scene's JSON and its prefabs
 * finds the loader's list. The last list met gives the count.
 */
#include "app/level_check.h"

#include <set>

#include "platform/content/scene_loader.h"

namespace og {

namespace {

// Walks a scene or prefab in file order, prefabs at the place they stand, so that an override
// of the loader's list (which comes after the instance's own tree) wins.
struct LevelListFinder {
  ContentLibrary& content;
  std::string loader;
  std::set<std::string> open;  // prefabs being walked: a file that includes itself stops here
  std::optional<int> found;
  int depth = 0;

  void take(const nlohmann::json& levels) {
    // A later list replaces an earlier one; a value that is not an array leaves the earlier count
    // standing.
    if (levels.is_array()) found = static_cast<int>(levels.size());
  }

  void walk(const nlohmann::json& j) {
    if (depth > kMaxJsonDepth) return;
    ++depth;
    if (j.is_object()) {
      if (auto t = j.find("type"); t != j.end() && *t == loader)
        if (auto l = j.find("Levels"); l != j.end()) take(*l);
      // Second form of the list: an object keyed by the loader's type name, as opposed to a
      // component with a "type" member.
      if (auto o = j.find(loader); o != j.end() && o->is_object())
        if (auto l = o->find("Levels"); l != o->end()) take(*l);
      if (auto p = j.find("prefab"); p != j.end() && p->is_string()) {
        std::string name = p->get<std::string>();
        if (open.insert(name).second) {
          if (Result<const Json*> doc = content.prefab(name)) walk(**doc);
          // Only nested inclusion is blocked; once closed, the same prefab can be walked again for
          // another instance.
          open.erase(name);
        }
      }
      // Members come after the prefab: if the prefab lists 4 levels and an override nested in the
      // instance lists 6, the count ends at 6.
      for (const auto& v : j) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
    --depth;
  }
};

}  // namespace

std::optional<int> familyLevelCount(ContentLibrary& content, const keys::Family& family) {
  std::string scene(family.sceneEntry);
  if (!content.hasScene(scene)) return std::nullopt;
  Result<Json> doc = parseJsonFile(content.scenePath(scene));
  if (!doc) return std::nullopt;
  LevelListFinder finder{content, std::string(family.loaderTypes[0]), {}, {}, 0};
  finder.walk(*doc);
  return finder.found;
}

std::string levelProblem(ContentLibrary& content, const std::string& scene, int level) {
  const keys::Family& family = keys::familyOfScene(scene);
  std::optional<int> count = familyLevelCount(content, family);
  std::string which = "the " + std::string(family.name) + " family";
  if (!count)
    return "--level " + std::to_string(level) + ": " + which + "'s scene \"" + std::string(family.sceneEntry) +
           "\" lists no levels (" + std::string(family.loaderTypes[0]) + ".Levels)";
  // Levels count from 0, so with 4 levels 3 passes and 4 is refused. An empty list has its own
  // wording, as the range would read "0 to -1".
  if (level < 0 || level >= *count)
    return "--level " + std::to_string(level) + ": " + which + " has " +
           (*count == 0 ? std::string("no levels") : "levels 0 to " + std::to_string(*count - 1));
  return "";
}

}  // namespace og
