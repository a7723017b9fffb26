#pragma once
// A scene: its objects in hierarchy order, look-ups, per-scene systems (physics world, render
// lists), timed sequences, deferred destroys, and the frame that steps it all.
//
// The hierarchy never changes under a traversal: objects created during a phase join the step
// lists at the next phase; destroyed objects are torn down at once but their memory is freed at
// the end of the frame, so a step in progress never touches freed memory.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace og {

/// A per-scene subsystem (physics world, render lists). Made on first use by `Scene::system<T>()`
/// and called by the frame at fixed points.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Lower runs first.
  virtual int order() const { return 0; }
  /// One physics step of `dt` seconds, after the components' physics steps.
  virtual void fixedStep(float dt) {}
  /// After each physics step: deliver trigger and collision notifications.
  virtual void afterFixedStep() {}
  /// After the late frame steps.
  virtual void render() {}
  /// An object left the hierarchy's active set or was destroyed.
  virtual void objectDeactivated(SceneObject& obj) {}
  /// An object was given another parent.
  virtual void hierarchyChanged(SceneObject& obj) {}
};

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  Time& time() const { return engine_.time; }
  Log& log() const { return engine_.log; }

  // Objects.
  /// Makes an object at once under `parent` (nullptr: a root). Its components wake as added.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  /// Destroys at the end of the frame.
  void destroy(SceneObject& obj);
  void destroy(Component& c);
  /// Destroys now: disable and destroy steps run at once; memory is freed at the end of the frame.
  void destroyImmediate(SceneObject& obj);
  void destroyImmediate(Component& c);
  /// Makes an object from a named template through the engine's instantiator.
  SceneObject* instantiate(const std::string& prefab, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  /// While loading, wake-ups wait; endLoad wakes every active object parent-first in scene order.
  void beginLoad();
  void endLoad();
  bool loading() const { return loading_ > 0; }

  // Look-ups (active objects only, scene order: roots in order, each subtree depth-first).
  template <class T>
  T* findFirst() const {
    T* found = nullptr;
    forEachActiveComponent([&](Component& c) {
      if (!found) found = dynamic_cast<T*>(&c);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    forEachActiveComponent([&](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
      return true;
    });
    return out;
  }
  /// Every live component of type T, active or not, in scene order. The list is kept between
  /// frames and rebuilt only after objects or components were added, removed or re-parented, so
  /// callers that ask every frame pay for no search. Filter by isActiveAndEnabled() as needed.
  template <class T>
  const std::vector<T*>& indexOf();
  /// Rises whenever objects or components are added, removed or re-parented.
  uint64_t structureVersion() const { return structureVersion_; }
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  /// By name ("Boom") or by path ("/CraneTruck/Boom", "CraneTruck/Boom"); active objects only.
  SceneObject* find(std::string_view nameOrPath) const;
  /// By path, active or not (content references resolve this way).
  SceneObject* findPath(std::string_view path) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  /// Every live object in scene order.
  std::vector<SceneObject*> objectsInOrder() const;
  size_t objectCount() const { return objects_.size(); }

  // Per-scene systems.
  template <class S>
  S& system() {
    if (S* s = findSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    addSystem(std::type_index(typeid(S)), std::move(owned));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // The frame.
  /// Runs one frame of `dt` real seconds in the order documented in component.h.
  void runFrame(float dt);
  /// Runs only the render point (cameras, interface) without stepping anything: for showing
  /// load progress while the next scene is being built.
  void renderOnly();
  /// Frees destroyed objects and applies queued destroys (the end-of-frame point).
  void flushDestroys();

  // Timed sequences (components use their own start/stop wrappers).
  void startRoutine(Component& owner, std::string name, Routine routine);
  void stopRoutine(const Component& owner, std::string_view name);
  void stopRoutines(const Component& owner);
  bool isRoutineRunning(const Component& owner, std::string_view name) const;
  size_t routineCount() const;

  /// Fired when an object gets a component, for systems that index them.
  SlotTable& slots() { return slots_; }

 private:
  friend class SceneObject;
  friend class Component;

  struct RoutineEntry {
    Ref<Component> owner;
    std::string name;
    Routine routine;
    int64_t waitFrame = 0;
    double resumeAt = 0.0;
    bool endOfFrameSameFrame = false;
    bool stopped = false;
    bool running = false;
  };
  enum class RoutinePhase { Frame, EndOfFrame };

  struct TypeIndexBase {
    virtual ~TypeIndexBase() = default;
    uint64_t version = 0;
  };
  template <class T>
  struct TypeIndex : TypeIndexBase {
    std::vector<T*> items;
  };

  void markOrderDirty() {
    orderDirty_ = true;
    ++structureVersion_;
  }
  void addSystem(std::type_index key, std::unique_ptr<SceneSystem> s);
  template <class F>
  void forEachSystem(F&& f);
  void componentAttached(SceneObject& obj, Component& c);
  void refreshActive(SceneObject& obj, bool parentActive);
  void activateComponents(SceneObject& obj, bool onlyUnwoken = false);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void destroyNow(SceneObject& obj);
  void destroyComponentNow(Component& c);
  void hierarchyChanged(SceneObject& obj);
  void rebuildOrder();
  const std::vector<Component*>& snapshotOrder();
  enum StepPhase { kFixedStep, kFrameStep, kLateStep, kStepPhases };
  const std::vector<Component*>& snapshotStep(StepPhase phase);
  template <StepPhase P>
  void runStep();
  template <class F>
  void forEachActiveComponent(F&& f) const;
  void runRoutines(RoutinePhase phase);
  void advance(RoutineEntry& e);
  void stepStarts();
  void compactRoutines();
  void sweepDeadComponents();

  Engine& engine_;
  std::string name_;
  SlotTable slots_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> order_;  // live components in scene order, rebuilt when dirty
  bool orderDirty_ = true;
  bool startsPending_ = false;  // something may be ready for its start step
  // Per frame step, order_ without the components known not to override it.
  std::vector<Component*> stepOrder_[kStepPhases];
  bool stepOrderStale_[kStepPhases] = {true, true, true};
  uint64_t structureVersion_ = 1;
  std::unordered_map<std::type_index, std::unique_ptr<TypeIndexBase>> typeIndices_;
  bool deadComponents_ = false;
  bool stepping_ = false;  // a phase is walking order_, which must not change under it
  std::vector<Ref<SceneObject>> pendingDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<std::unique_ptr<SceneSystem>> newSystems_;  // made during a hook loop
  std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
  int systemHooks_ = 0;
  int loading_ = 0;
  bool inEndOfFrame_ = false;
  bool tearingDown_ = false;
  double fixedAccumulator_ = 0.0;
};

template <class T>
const std::vector<T*>& Scene::indexOf() {
  auto& slot = typeIndices_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_unique<TypeIndex<T>>();
  auto& index = static_cast<TypeIndex<T>&>(*slot);
  if (index.version != structureVersion_) {
    index.items.clear();
    for (SceneObject* o : objectsInOrder())
      for (auto& c : o->components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) index.items.push_back(t);
    index.version = structureVersion_;
  }
  return index.items;
}

template <class F>
void Scene::forEachActiveComponent(F&& f) const {
  if (orderDirty_ && stepping_) {
    // The hierarchy changed during a phase: walk it afresh rather than disturb the phase's list.
    for (SceneObject* o : objectsInOrder()) {
      if (!o->activeInHierarchy()) continue;
      for (auto& c : o->components_)
        if (!c->destroyed_ && !f(*c)) return;
    }
    return;
  }
  const_cast<Scene*>(this)->rebuildOrder();
  for (Component* c : order_)
    if (!c->destroyed_ && c->object_->activeInHierarchy())
      if (!f(*c)) return;
}

}  // namespace og
