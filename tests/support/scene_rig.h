#pragma once
// What every scene test builds on: an engine with input and an in-memory store, one scene (built
// in code, or loaded from content), and the frame loop. Each frame names the keys held in it; the
// rig turns changes into down and up events before stepping the scene.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "tests/support/scene_rig.h"

namespace og {
class ContentLibrary;
}

namespace og::test {

struct SceneRig {
  Engine engine;
  Input input;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<Scene> scene;
  /// Keys held in the last frame.
  std::set<KeyCode> held;

  /// An empty scene named `sceneName`, which is also the engine's active scene.
  explicit SceneRig(const std::string& sceneName = "test");

  /// Drops the scene (its destroy steps run) and starts an empty one named `sceneName`.
  Scene& newScene(const std::string& sceneName);
  /// Sounds from the test environment's content folder, for tests that listen to emitters.
  void installAudio();
  /// Replaces the scene with `name` from `content`; every load problem fails the test.
  /// Returns whether a scene came back.
  bool load(ContentLibrary& content, const std::string& name);

  // --- building ------------------------------------------------------------------------------
  SceneObject& object(const std::string& name, SceneObject* parent = nullptr);
  /// An object at the root, active or not.
  SceneObject& object(const std::string& name, bool active);
  /// `n` active objects named prefix0, prefix1, ...
  std::vector<Ref<SceneObject>> objects(const std::string& prefix, int n);
  /// `n` objects with a text label each, named prefix0, prefix1, ...
  std::vector<Ref<Text>> labels(const std::string& prefix, int n);

  // --- running -------------------------------------------------------------------------------
  /// One frame with exactly `keys` held.
  void frame(std::set<KeyCode> keys = {}, float dt = 0.02f);
  /// `n` frames with no key held.
  void frames(int n, float dt = 0.02f);
  /// `n` frames with exactly `keys` held.
  void frames(int n, const std::set<KeyCode>& keys, float dt = 0.02f);

  // --- reading -------------------------------------------------------------------------------
  /// The scene switch asked for so far, or "".
  std::string pending() const;
  int getInt(const std::string& key) const { return prefs->getInt(key); }
  float getFloat(const std::string& key) const { return prefs->getFloat(key); }
};

/// Whether each object of the list is active itself.
std::vector<bool> shown(const std::vector<Ref<SceneObject>>& list);

}  // namespace og::test
