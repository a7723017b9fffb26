#pragma once
// Scene and prefab files. A scene file is {"settings": {...}, "objects": [object...]}; a prefab
// file is one object. An object is
//   {"name", "tag", "layer", "active", "position": [x,y,z], "rotation": [x,y,z] degrees,
//    "scale", "components": [{"type": "T", "enabled": true, "<field>": value, ...}], "children": [...]}
// or a prefab instance
//   {"prefab": "name", "name", "tag", "layer", "active", "position", "rotation", "scale",
//    "overrides": {"child/path": {"active", "tag", "position", ..., "components": {"T": {"<field>": value}}}},
//    "children": [...]}
// Loading is all or nothing: any error (bad JSON, unknown type or field, wrong value type,
// dangling reference, failed content check) refuses the whole file with messages naming the
// file, the place in it (a JSON pointer, or line and column for syntax) and what was expected.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace og {

/// Parses a JSON file; on failure returns null and sets `error` ("file: line L, column C: ...").
Json parseJsonFile(const std::filesystem::path& file, std::string& error);
/// Parses JSON text; `name` is used in the error.
Json parseJsonText(const std::string& text, const std::string& name, std::string& error);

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
  /// Validates every file under the content root; returns every error found.
  std::vector<std::string> checkAll(Engine& engine);

  /// The prefab document, parsed once and cached; null with `error` when missing or broken.
  const Json* prefab(const std::string& name, std::string& error);

 private:
  struct Build;
  std::filesystem::path root_;
  const Registry& registry_;
  std::unordered_map<std::string, Json> prefabCache_;
  std::vector<std::pair<std::string, FileCheck>> fileChecks_;
};

}  // namespace og
