#pragma once
// What lives for the whole run, beside the current scene: time, log, input, preference store,
// app-wide services, and the requests a scene makes of the app (switch scene, quit, open address).

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/services.h"
#include "platform/core/time.h"

namespace og {

class Input;
class PrefStore;
class Scene;
class SceneObject;
class Node;

/// Where a new instance goes: a world pose, or (keepPrefabPose) the prefab's own pose under the parent.
struct InstancePose {
  Vec3 position{0.f};
  Quat rotation = identityQuat();
  bool keepPrefabPose = false;
};

/// Makes objects from named templates (prefabs); supplied by the content layer.
class Instantiator {
 public:
  virtual ~Instantiator() = default;
  /// Places the named prefab into `scene` under `parent` (nullptr: at the root) at a world pose.
  /// Returns nullptr, with a log line, when the prefab is unknown or broken.
  virtual SceneObject* instantiate(Scene& scene, const std::string& prefab, Node* parent, const InstancePose& pose) = 0;
  /// Copies an object and its subtree; references inside the subtree point at the copies.
  virtual SceneObject* clone(Scene& scene, const SceneObject& original, Node* parent) = 0;
};

class Engine {
 public:
  Time time;
  Log log;
  Input* input = nullptr;
  PrefStore* prefs = nullptr;
  Instantiator* instantiator = nullptr;
  Services services;
  /// Headless runs have no window, renderer or sound device.
  bool headless = true;

  /// Asks for a scene switch at the end of the frame. A second request while one is pending is
  /// ignored (and logged).
  void loadScene(const std::string& name);
  const std::optional<std::string>& pendingScene() const { return pendingScene_; }
  std::optional<std::string> takePendingScene() { return std::exchange(pendingScene_, std::nullopt); }
  /// Name of the scene now running.
  const std::string& activeSceneName() const { return activeSceneName_; }
  void setActiveSceneName(std::string n) { activeSceneName_ = std::move(n); }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Opens an http or https address in the desktop's browser; anything else is refused.
  void openUrl(const std::string& url);
  /// How addresses are opened; the app sets it (headless: only logged).
  std::function<void(const std::string&)> urlOpener;

 private:
  std::optional<std::string> pendingScene_;
  std::string activeSceneName_;
  bool quitRequested_ = false;
};

}  // namespace og
