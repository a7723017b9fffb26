#include "tests/support/scene_rig.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_services.h"
#include "platform/content/scene_loader.h"

namespace og::test {

SceneRig::SceneRig(const std::string& sceneName) {
  prefs = PrefStore::inMemory(engine.log);
  engine.prefs = prefs.get();
  engine.input = &input;
  engine.setActiveSceneName(sceneName);
  scene = std::make_unique<Scene>(engine, sceneName);
}

Scene& SceneRig::newScene(const std::string& sceneName) {
  scene.reset();
  engine.setActiveSceneName(sceneName);
  scene = std::make_unique<Scene>(engine, sceneName);
  return *scene;
}

void SceneRig::installAudio() {
  if (const char* content = std::getenv("OUTRIGGER_CONTENT")) installAudioServices(engine, content);
}

bool SceneRig::load(ContentLibrary& content, const std::string& name) {
  scene.reset();  // the old scene's destroy steps run before the new one wakes
  engine.setActiveSceneName(name);
  std::vector<std::string> errors;
  scene = content.loadScene(engine, name, errors);
  for (const std::string& e : errors) ADD_FAILURE() << name << ": " << e;
  return scene != nullptr;
}

SceneObject& SceneRig::object(const std::string& name, SceneObject* parent) { return scene->createObject(name, parent); }

SceneObject& SceneRig::object(const std::string& name, bool active) {
  SceneObject& o = scene->createObject(name);
  o.setActive(active);
  return o;
}

std::vector<Ref<SceneObject>> SceneRig::objects(const std::string& prefix, int n) {
  std::vector<Ref<SceneObject>> out;
  for (int i = 0; i < n; ++i) out.emplace_back(&object(prefix + std::to_string(i)));
  return out;
}

std::vector<Ref<Text>> SceneRig::labels(const std::string& prefix, int n) {
  std::vector<Ref<Text>> out;
  for (int i = 0; i < n; ++i) out.emplace_back(&object(prefix + std::to_string(i)).addComponent<Text>());
  return out;
}

void SceneRig::frame(std::set<KeyCode> keys, float dt) {
  FrameInput f;
  for (KeyCode k : held)
    if (!keys.count(k)) f.keys.push_back({k, false});
  for (KeyCode k : keys)
    if (!held.count(k)) f.keys.push_back({k, true});
  held = std::move(keys);
  input.applyFrame(f, dt);
  scene->runFrame(dt);
}

void SceneRig::frames(int n, float dt) { frames(n, {}, dt); }

void SceneRig::frames(int n, const std::set<KeyCode>& keys, float dt) {
  for (int i = 0; i < n; ++i) frame(keys, dt);
}

std::string SceneRig::pending() const { return engine.pendingScene().value_or(""); }

std::vector<bool> shown(const std::vector<Ref<SceneObject>>& list) {
  std::vector<bool> out;
  for (const auto& r : list) out.push_back(r->activeSelf());
  return out;
}

}  // namespace og::test
