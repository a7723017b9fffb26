#pragma once
// A menu scene built in code: an engine with an in-memory store and an empty scene.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"

namespace og::flow::testing {

struct MenuScene {
  Engine engine;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<Scene> scene;

  explicit MenuScene(const std::string& name = "menu") {
    prefs = PrefStore::inMemory(engine.log);
    engine.prefs = prefs.get();
    engine.setActiveSceneName(name);
    scene = std::make_unique<Scene>(engine, name);
  }
  SceneObject& object(const std::string& name, bool active = true) {
    SceneObject& o = scene->createObject(name);
    o.setActive(active);
    return o;
  }
  /// `n` objects named prefix0.., all active.
  std::vector<Ref<SceneObject>> objects(const std::string& prefix, int n) {
    std::vector<Ref<SceneObject>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(&object(prefix + std::to_string(i)));
    return out;
  }
  std::vector<Ref<Text>> labels(const std::string& prefix, int n) {
    std::vector<Ref<Text>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(&object(prefix + std::to_string(i)).addComponent<Text>());
    return out;
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene->runFrame(dt);
  }
  /// The scene switch asked for so far, or "".
  std::string pending() const { return engine.pendingScene().value_or(""); }
};

inline std::vector<bool> shown(const std::vector<Ref<SceneObject>>& list) {
  std::vector<bool> out;
  for (const auto& r : list) out.push_back(r->activeSelf());
  return out;
}

}  // namespace og::flow::testing
