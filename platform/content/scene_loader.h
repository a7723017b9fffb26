#pragma once
// Scene and prefab files. A scene file is {"settings": {...}, "objects": [object...]}; a prefab
// file is one object. An object is
//   {"name", "tag", "layer", "active", "position": [x,y,z], "rotation": [x,y,z] degrees,
//    "scale", "components": [{"type": "T", "enabled": true, "<field>": value, ...}], "children": [...]}
// or a prefab instance
//   {"prefab": "name", "name", "tag", "layer", "active", "position", "rotation", "scale",
//    "overrides": {"child/path": {"active", "tag", "position", ..., "components": {"T": {"<field>": value}}}},
//    "children": [...]}
// An instance is its prefab's tree, then "overrides" (by child path: "." or "" for the instance
// root), then "children" appended to the root. An override may set the pose keys and "name", set
// fields of the first component of a type ("components": {"T": {...}}; a field that T does not
// have is an error), add components ("addComponents": [...]) and append "children".
// Object paths in a prefab and in an instance's overrides and children: "/A/B" starts at the
// scene root; "A/B" and "." start at the instance root; each leading "../" climbs one level from
// it, so a prefab can name what stands beside it ("../Manager" is the instance's sibling).
// `outrigger --check` loads every scene, and warns of a prefab that no scene places.
// Loading is all or nothing: any error (bad JSON, unknown type or field, wrong value type,
// dangling reference, failed content check) refuses the whole file with messages naming the
// file, the place in it (a JSON pointer, or line and column for syntax) and what was expected.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/json_reader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/result.h"
#include "platform/core/scene.h"

namespace og {

/// Parses a JSON file; the error says where ("file: line L, column C: ...").
Result<Json> parseJsonFile(const std::filesystem::path& file);
/// Parses JSON text; `name` is used in the error.
Result<Json> parseJsonText(const std::string& text, const std::string& name);

class ContentLibrary : public Instantiator {
 public:
  /// A checker for other content files, by folder ("replays") or file name ("materials.json").
  using FileCheck = std::function<void(const std::filesystem::path&, const Json&, std::vector<std::string>& errors)>;

  ContentLibrary(std::filesystem::path root, const Registry& registry);

  const std::filesystem::path& root() const { return root_; }
  const Registry& registry() const { return registry_; }
  bool hasScene(const std::string& name) const;
  std::filesystem::path scenePath(const std::string& name) const;

  /// Loads scenes/<name>.json into a new scene. nullptr, with `errors` filled, when broken.
  /// `progress`, when set, hears the fraction built so far (0 to 1) as the roots are made.
  std::unique_ptr<Scene> loadScene(Engine& engine, const std::string& name, std::vector<std::string>& errors,
                                   const std::function<void(float)>& progress = {});
  /// Reads a parsed scene document into `scene` (which must be empty or at least in a state to
  /// take new roots). On error nothing stays behind in the scene.
  bool loadDocument(Scene& scene, const Json& doc, const std::string& file, std::vector<std::string>& errors,
                    const std::function<void(float)>& progress = {});

  SceneObject* instantiate(Scene& scene, const std::string& prefab, Node* parent, const InstancePose& pose) override;
  SceneObject* clone(Scene& scene, const SceneObject& original, Node* parent) override;

  void addFileCheck(std::string folderOrFile, FileCheck check);
  /// Validates every file under the content root; returns every error found. `warnings`, when
  /// given, hears what is not broken but likely a slip: a prefab that no scene places.
  std::vector<std::string> checkAll(Engine& engine, std::vector<std::string>* warnings = nullptr);

  /// Most objects one load (a scene file, a prefab placed at run time) may build; a load that
  /// would build more is refused. Generous for real scenes.
  void setMaxObjectsPerLoad(size_t n) { maxObjectsPerLoad_ = n; }
  size_t maxObjectsPerLoad() const { return maxObjectsPerLoad_; }

  /// The prefab document, parsed once and cached; an error when missing or broken.
  Result<const Json*> prefab(const std::string& name);

 private:
  struct Build;
  std::filesystem::path root_;
  const Registry& registry_;
  std::unordered_map<std::string, Json> prefabCache_;
  size_t maxObjectsPerLoad_ = 100000;
  std::vector<std::pair<std::string, FileCheck>> fileChecks_;
};

}  // namespace og
