/*
 * Runs a scene: it builds and tears down the object tree, wakes and steps components, calls the
 * per-scene systems and resumes timed routines. runFrame sets the order: pending starts, fixed
 * steps with their system hooks, the frame step, routines, the late step, rendering, end-of-frame
 * routines, then flushDestroys. Structural edits only mark the flat order dirty; the next phase
 * rebuilds it when it takes its snapshot. Destroying runs the hooks at once but parks the memory
 * in graveyards, which flushDestroys or the destructor empties.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace og {

namespace {
// More physics steps than this in one frame means the machine cannot keep up; the rest of the
// backlog is dropped instead of spiralling.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// Asked again for each component during a walk, because an earlier component in the same phase may
// have disabled, deactivated or destroyed this one since the snapshot was taken.
bool steps(const Component* c) {
  return !c->destroyed() && c->enabled() && c->object().activeInHierarchy();
}
}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
  // A paused game that switches scene must not open the next one frozen.
  engine_.time.timeScale = 1.f;
}

Scene::~Scene() {
  // Makes destroyNow stop before burying, so the objects stay in objects_ until it is cleared
  // below.
  tearingDown_ = true;
  for (auto& r : routines_) r->routine.reset();
  routines_.clear();
  // Roots in reverse so later objects (which may reference earlier ones) go first.
  std::vector<SceneObject*> roots = roots_;
  // Walks a copy because destroyNow erases each root from roots_.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) destroyNow(**it);
  graveyard_.clear();
  componentGraveyard_.clear();
  objects_.clear();
  // Systems outlive the components that registered with them.
  newSystems_.clear();
  // Reset one by one from the highest order() down; clearing the vector alone would not promise
  // any order of destruction.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
  systems_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& obj = *objects_.back();
  markOrderDirty();
  if (parent) {
    obj.node_.parent_ = &parent->node_;
    parent->node_.children_.push_back(&obj.node_);
    obj.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(&obj);
    obj.activeInHierarchy_ = true;
  }
  return obj;
}

void Scene::beginLoad() { ++loading_; }

void Scene::endLoad() {
  assert(loading_ > 0);
  // Loads nest: after two beginLoad calls the first endLoad only lowers the count to 1, and the
  // second does the waking.
  if (--loading_ > 0) return;
  rebuildOrder();
  // Parent-first in scene order: the flat order is a depth-first walk from the roots.
  // Only what this load made wakes: components that were already awake stay as they are.
  for (SceneObject* obj : objectsInOrder())
    if (obj->activeInHierarchy() && !obj->destroyed()) activateComponents(*obj, true);
}

void Scene::componentAttached(SceneObject& obj, Component& c) {
  markOrderDirty();
  startsPending_ = true;
  if (obj.activeInHierarchy() && !loading()) {
    // Set before the call, so an awake that leads back into activateComponents cannot wake the
    // component twice.
    c.awoken_ = true;
    c.awake();
    // Tested afresh because awake may have disabled or destroyed the component or deactivated its
    // object.
    if (c.enabled_ && !c.destroyed_ && obj.activeInHierarchy()) c.onEnable();
  }
}

void Scene::activateComponents(SceneObject& obj, bool onlyUnwoken) {
  startsPending_ = true;
  // Index loop: a wake-up may add components to its own object.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    // The reference survives growth of components_, since each component sits behind its own
    // unique_ptr.
    Component& c = *obj.components_[i];
    if (c.destroyed_ || (onlyUnwoken && c.awoken_)) continue;
    if (!obj.activeInHierarchy()) return;  // a wake-up deactivated its own object
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    // A disabled component is still woken above but gets no onEnable until it is enabled.
    if (c.enabled_ && !c.destroyed_ && obj.activeInHierarchy()) c.onEnable();
  }
}

void Scene::enableComponent(Component& c) {
  // A component enabled for the first time may not have started yet; without this flag stepStarts
  // would return early and leave it waiting.
  startsPending_ = true;
  c.onEnable();
}

void Scene::disableComponent(Component& c) { c.onDisable(); }

void Scene::refreshActive(SceneObject& obj, bool parentActive) {
  bool now = parentActive && obj.activeSelf_ && !obj.destroyed_;
  // Children derive their state from this value, so when it is unchanged the subtree needs no
  // visit.
  if (now == obj.activeInHierarchy_) return;
  obj.activeInHierarchy_ = now;
  if (now) {
    // During a load only the flag changes; endLoad wakes the components later.
    if (!loading()) activateComponents(obj);
  } else {
    for (auto& c : obj.components_) {
      if (c->destroyed_) continue;
      // The active flag is already false here, so startRoutine refuses any routine that onDisable
      // tries to start on this object. Stopped routines do not resume on reactivation.
      stopRoutines(*c);
      if (c->awoken_ && c->enabled_) c->onDisable();
    }
    forEachSystem([&](SceneSystem& s) { s.objectDeactivated(obj); });
  }
  // A step above may have changed this object's state again; children follow what it is now.
  for (Node* child : std::vector<Node*>(obj.node_.children_)) refreshActive(child->object(), obj.activeInHierarchy_);
}

void Scene::destroy(SceneObject& obj) {
  // Queuing an object twice tears it down once, because destroyNow returns when destroyed_ is set.
  if (!obj.destroyed_) pendingDestroys_.emplace_back(&obj);
}

void Scene::destroy(Component& c) {
  if (!c.destroyed_) pendingComponentDestroys_.emplace_back(&c);
}

void Scene::destroyImmediate(SceneObject& obj) { destroyNow(obj); }

void Scene::destroyImmediate(Component& c) { destroyComponentNow(c); }

void Scene::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  // When destroyNow is the caller, refreshActive has already cleared the active flag and run
  // onDisable, so this test keeps it from running twice.
  if (c.awoken_ && c.enabled_ && c.object_->activeInHierarchy()) c.onDisable();
  stopRoutines(c);
  // Set before onDestroy, so a destroy call made from that hook returns at once. A component that
  // never woke gets no onDestroy.
  c.destroyed_ = true;
  if (c.awoken_) c.onDestroy();
  c.releaseSlot();
  markOrderDirty();
  deadComponents_ = true;
}

void Scene::destroyNow(SceneObject& obj) {
  if (obj.destroyed_) return;
  // Disable steps first, down the whole subtree, then destroy steps.
  if (obj.activeInHierarchy_) {
    // Passing false to refreshActive already forces the object inactive; clearing its own flag as
    // well makes activeSelf() agree while the disable steps run. The flag is put back afterwards.
    bool self = obj.activeSelf_;
    obj.activeSelf_ = false;
    refreshActive(obj, false);
    obj.activeSelf_ = self;
  }
  std::function<void(SceneObject&)> tear = [&](SceneObject& o) {
    o.destroyed_ = true;
    // Children go before the object's own components, so onDestroy runs bottom-up, while the
    // disable steps above ran top-down.
    for (Node* child : o.node_.children_) tear(child->object());
    for (auto& c : o.components_) destroyComponentNow(*c);
    o.releaseSlot();
  };
  tear(obj);
  bool wasRoot = obj.node_.parent_ == nullptr;
  obj.node_.detachFromParent();
  if (wasRoot) std::erase(roots_, &obj);
  markOrderDirty();
  if (tearingDown_) return;
  // Keep the memory until the end of the frame: a step in progress may still hold pointers.
  std::function<void(SceneObject&)> bury = [&](SceneObject& o) {
    for (Node* child : o.node_.children_) bury(child->object());
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &o; });
    if (it != objects_.end()) {
      // Swap with the last entry and pop: burying B in A, B, C, D leaves A, D, C. The order of
      // objects_ may change freely because scene order comes from roots_ and the child lists.
      graveyard_.push_back(std::move(*it));
      *it = std::move(objects_.back());
      objects_.pop_back();
    }
  };
  bury(obj);
}

SceneObject* Scene::instantiate(const std::string& prefab, Vec3 position, Quat rotation, SceneObject* parent) {
  if (!engine_.instantiator) {
    log().line("scene", "cannot make \"" + prefab + "\": no templates in this run");
    return nullptr;
  }
  InstancePose pose{position, rotation, false};
  return engine_.instantiator->instantiate(*this, prefab, parent ? &parent->node() : nullptr, pose);
}

SceneObject* Scene::instantiate(const SceneObject& original, SceneObject* parent) {
  if (!engine_.instantiator) {
    log().line("scene", "cannot copy \"" + original.name() + "\": no templates in this run");
    return nullptr;
  }
  return engine_.instantiator->clone(*this, original, parent ? &parent->node() : nullptr);
}

void Scene::rebuildOrder() {
  // While a phase walks order_ the list must not move, so the dirty flag stays set and the rebuild
  // waits for the next snapshot.
  if (!orderDirty_ || stepping_) return;
  order_.clear();
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    for (auto& c : o.components_)
      if (!c->destroyed_) order_.push_back(c.get());
    for (Node* child : o.node_.children_) walk(child->object());
  };
  for (SceneObject* r : roots_) walk(*r);
  orderDirty_ = false;
  // The per-step lists are filtered copies of order_ and would otherwise keep pointers to removed
  // components.
  for (bool& stale : stepOrderStale_) stale = true;
}

std::vector<SceneObject*> Scene::objectsInOrder() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    // A destroyed object hides its whole subtree.
    if (o.destroyed_) return;
    out.push_back(&o);
    for (Node* child : o.node_.children_) walk(child->object());
  };
  for (SceneObject* r : roots_) walk(*r);
  return out;
}

namespace {
// The first object in scene order, depth first, that `match` takes; no list is built.
template <class Match>
SceneObject* firstInOrder(SceneObject& o, const Match& match) {
  if (o.destroyed()) return nullptr;
  if (match(o)) return &o;
  for (Node* child : o.node().children())
    if (SceneObject* found = firstInOrder(child->object(), match)) return found;
  return nullptr;
}
}  // namespace

SceneObject* Scene::findWithTag(std::string_view tag) const {
  for (SceneObject* r : roots_)
    if (SceneObject* o = firstInOrder(*r, [&](SceneObject& x) { return x.activeInHierarchy() && x.tag() == tag; }))
      return o;
  return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : objectsInOrder())
    if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
  return out;
}

SceneObject* Scene::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  // For "/CraneTruck/Boom/Hook" the leading slash is gone, slash is 10, the root name is
  // "CraneTruck" and "Boom/Hook" goes to the node's find. If that fails, the next root of the same
  // name is tried.
  std::string_view rootName = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (r->name() != rootName || r->destroyed_) continue;
    if (slash == std::string_view::npos) return r;
    if (Node* n = r->node().find(path.substr(slash + 1))) return &n->object();
  }
  return nullptr;
}

SceneObject* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    SceneObject* o = findPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  for (SceneObject* r : roots_)
    if (SceneObject* o = firstInOrder(*r, [&](SceneObject& x) { return x.activeInHierarchy() && x.name() == nameOrPath; }))
      return o;
  return nullptr;
}

void Scene::hierarchyChanged(SceneObject& obj) {
  markOrderDirty();
  forEachSystem([&](SceneSystem& s) { s.hierarchyChanged(obj); });
}

void Scene::addSystem(std::type_index key, std::unique_ptr<SceneSystem> s) {
  // Indexed at once even if the system has to wait below; otherwise a second system() call in the
  // same hook would build another one.
  systemIndex_[key] = s.get();
  // A system made from inside a system hook (a button that makes the first collider) waits
  // until no hook loop is walking the list.
  if (systemHooks_ > 0) {
    newSystems_.push_back(std::move(s));
    return;
  }
  systems_.push_back(std::move(s));
  // The stable sort keeps systems of equal order() in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
}

template <class F>
void Scene::forEachSystem(F&& f) {
  // A count and not a flag, because hooks nest: a system hook that deactivates an object re-enters
  // here through refreshActive. Only the outermost call may merge newSystems_, since growing
  // systems_ would break the loops still walking it. A system added meanwhile misses the hook in
  // progress.
  ++systemHooks_;
  for (auto& s : systems_) f(*s);
  --systemHooks_;
  if (systemHooks_ == 0 && !newSystems_.empty()) {
    for (auto& s : newSystems_) systems_.push_back(std::move(s));
    newSystems_.clear();
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->order() < b->order(); });
  }
}

// ---- The frame ---------------------------------------------------------------------------

const std::vector<Component*>& Scene::snapshotOrder() {
  // Cleared first because rebuildOrder refuses to work while it is set. Whoever takes a snapshot
  // must clear it again after the walk.
  stepping_ = false;
  rebuildOrder();
  // The list stays as it is until the phase ends: objects made during the phase join the next
  // one, and destroyed components keep their memory until the end of the frame.
  stepping_ = true;
  return order_;
}

// The bit a component's base step sets, by step.
constexpr unsigned char plainBit(int phase) {
  // Indexed by StepPhase: kFixedStep gives 1, kFrameStep 2 and kLateStep 4, so the marks combine
  // in plainSteps_. kStepPhases is only the count and must not be passed.
  constexpr unsigned char bits[] = {1, 2, 4};
  return bits[phase];
}

const std::vector<Component*>& Scene::snapshotStep(StepPhase phase) {
  // Must come before the stale test, as a rebuild in here is what marks the step lists stale.
  snapshotOrder();
  std::vector<Component*>& list = stepOrder_[phase];
  if (stepOrderStale_[phase]) {
    list.clear();
    for (Component* c : order_)
      if (!(c->plainSteps_ & plainBit(phase))) list.push_back(c);
    stepOrderStale_[phase] = false;
  }
  return list;
}

template <Scene::StepPhase P>
void Scene::runStep() {
  for (Component* c : snapshotStep(P)) {
    // Starts run once, at the top of the frame, so a component made during update gets no step
    // until it has started in the next frame.
    if (!steps(c) || !c->started_) continue;
    if constexpr (P == kFixedStep) c->fixedUpdate();
    if constexpr (P == kFrameStep) c->update();
    if constexpr (P == kLateStep) c->lateUpdate();
    // A base step just ran: the next walk leaves this component out.
    if (c->plainSteps_ & plainBit(P)) stepOrderStale_[P] = true;
  }
  stepping_ = false;
}

void Scene::stepStarts() {
  // Only a wake-up, an enable or an activation can make a component ready to start.
  if (!startsPending_) return;
  // Lowered before the walk, so a start that adds or enables something raises it again for the
  // next frame.
  startsPending_ = false;
  for (Component* c : snapshotOrder())
    if (steps(c) && c->awoken_ && !c->started_) {
      c->started_ = true;
      c->start();
    }
  stepping_ = false;
}

void Scene::runFrame(float dt) {
  Time& t = engine_.time;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  // With dt 0.02 and timeScale 0.5 scaled time moves by 0.01. At timeScale 0 no physics time
  // builds up, yet the frame and late steps still run.
  t.deltaTime = dt * t.timeScale;
  t.time += t.deltaTime;
  ++t.frameCount;

  stepStarts();

  // Physics steps at the fixed rate on scaled time.
  fixedAccumulator_ += t.deltaTime;
  int stepsRun = 0;
  const double fixed = t.fixedDeltaTime;
  // With a fixed step of 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over. The
  // small tolerance keeps rounding from pushing a due step into the next frame, and the test on
  // fixed prevents an endless loop.
  while (fixed > 0 && fixedAccumulator_ + 1e-9 >= fixed) {
    // A 0.5 s frame at 0.02 runs 8 steps, or 0.16 s, and drops the other 0.34 s. A remainder
    // shorter than one step never gets here and is kept.
    if (stepsRun == kMaxPhysicsStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    fixedAccumulator_ -= fixed;
    ++stepsRun;
    float frameDt = t.deltaTime;
    t.inFixedStep = true;
    // Code that reads deltaTime during a physics step must see the step length; the frame's value
    // is restored below for update and lateUpdate.
    t.deltaTime = t.fixedDeltaTime;
    runStep<kFixedStep>();
    forEachSystem([&](SceneSystem& s) { s.fixedStep(t.fixedDeltaTime); });
    // Advanced between the two hooks: fixedUpdate and fixedStep see the time at the start of the
    // step, afterFixedStep the time at its end.
    t.fixedTime += fixed;
    forEachSystem([](SceneSystem& s) { s.afterFixedStep(); });
    t.inFixedStep = false;
    t.deltaTime = frameDt;
  }

  runStep<kFrameStep>();

  runRoutines(RoutinePhase::Frame);

  runStep<kLateStep>();

  forEachSystem([](SceneSystem& s) { s.render(); });

  inEndOfFrame_ = true;
  runRoutines(RoutinePhase::EndOfFrame);
  inEndOfFrame_ = false;

  flushDestroys();
}

void Scene::renderOnly() {
  forEachSystem([](SceneSystem& s) { s.render(); });
}

// Must not be called while a phase is walking, because it frees what order_ points to. Afterwards
// order_ may hold stale pointers, but each destroy has marked it dirty, so it is rebuilt before
// its next use.
void Scene::flushDestroys() {
  // Destroys queued by destroy steps of this flush run in the same flush.
  while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // The queue is moved out first, so destroys requested by the hooks land in a fresh queue and
    // do not disturb this loop.
    auto comps = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) destroyComponentNow(*c);
    auto objs = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& r : objs)
      if (SceneObject* o = r.get()) destroyNow(*o);
  }
  if (deadComponents_) sweepDeadComponents();
  // Stopped routines are dropped while their owners' memory still exists in the graveyards.
  compactRoutines();
  componentGraveyard_.clear();
  graveyard_.clear();
}

void Scene::sweepDeadComponents() {
  deadComponents_ = false;
  // Only objects still in the scene are visited; components of buried objects are freed along with
  // them.
  for (auto& o : objects_) {
    auto& cs = o->components_;
    for (auto it = cs.begin(); it != cs.end();) {
      if ((*it)->destroyed_) {
        componentGraveyard_.push_back(std::move(*it));
        it = cs.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// ---- Routines ----------------------------------------------------------------------------

void Scene::startRoutine(Component& owner, std::string name, Routine routine) {
  if (!routine.valid()) return;
  if (owner.destroyed_ || !owner.object_->activeInHierarchy()) {
    log().line("core", "routine " + name + " not started: its object is inactive");
    return;
  }
  auto e = std::make_unique<RoutineEntry>();
  e->owner = Ref<Component>(&owner);
  e->name = std::move(name);
  e->routine = std::move(routine);
  // advance runs the routine to its first wait inside this call, and the routine may start others.
  // The entry is on the heap, so the reference holds when routines_ grows.
  RoutineEntry& ref = *e;
  routines_.push_back(std::move(e));
  advance(ref);
}

void Scene::advance(RoutineEntry& e) {
  // Keeps runRoutines from resuming the entry again and compactRoutines from freeing it while its
  // body is on the call stack.
  e.running = true;
  e.routine.resume();
  e.running = false;
  if (auto err = e.routine.error()) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      what = ex.what();
    } catch (...) {
    }
    log().line("core", "routine " + e.name + " ended by an error: " + what);
    // An error ends only this routine; it is logged and does not reach the frame loop.
    e.stopped = true;
    return;
  }
  if (e.routine.done()) {
    e.stopped = true;
    return;
  }
  const Time& t = engine_.time;
  WaitRequest& w = e.routine.wait();
  switch (w.kind) {
    case WaitKind::Seconds:
      // Counts scaled time: a wait of 1.5 at time 10 is due at 11.5. The frame limit below means
      // even a wait of 0 seconds lasts until the next frame.
      e.resumeAt = t.time + w.seconds;
      e.waitFrame = t.frameCount + 1;
      break;
    case WaitKind::EndOfFrame:
      // A wait made in update of frame 40 ends in frame 40; one made during the end-of-frame pass
      // ends in frame 41. Otherwise a routine started in that pass would be resumed again by the
      // same pass.
      e.waitFrame = inEndOfFrame_ ? t.frameCount + 1 : t.frameCount;
      break;
    default:
      e.waitFrame = t.frameCount + 1;
      break;
  }
}

void Scene::runRoutines(RoutinePhase phase) {
  const Time& t = engine_.time;
  // New routines started while we run are appended; they have already run to their first wait.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || e.running) continue;
    // The owner is gone, so the routine must not touch it again.
    if (!e.owner) {
      e.stopped = true;
      continue;
    }
    if (t.frameCount < e.waitFrame) continue;
    WaitRequest& w = e.routine.wait();
    bool ready = false;
    if (phase == RoutinePhase::EndOfFrame) {
      ready = w.kind == WaitKind::EndOfFrame;
    } else {
      switch (w.kind) {
        case WaitKind::Seconds: ready = t.time >= e.resumeAt; break;
        // A missing condition counts as met; otherwise it is polled once a frame.
        case WaitKind::Until: ready = !w.until || w.until(); break;
        case WaitKind::EndOfFrame: ready = false; break;
        default: ready = true; break;
      }
    }
    if (ready) advance(*routines_[i]);
  }
}

void Scene::compactRoutines() {
  // Entries are removed only here, because erasing them when they stop would shift the indices
  // under runRoutines.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped && !e->running; });
}

// Stops every routine of this owner with that name. It only sets a flag, so a routine can stop
// itself from its own body.
void Scene::stopRoutine(const Component& owner, std::string_view name) {
  for (auto& e : routines_)
    if (!e->stopped && e->owner.get() == &owner && e->name == name) e->stopped = true;
}

void Scene::stopRoutines(const Component& owner) {
  for (auto& e : routines_)
    if (!e->stopped && e->owner.get() == &owner) e->stopped = true;
}

// A routine that is waiting counts as running here, unlike the entry's running flag, which is set
// only during advance.
bool Scene::isRoutineRunning(const Component& owner, std::string_view name) const {
  for (auto& e : routines_)
    if (!e->stopped && e->owner.get() == &owner && e->name == name) return true;
  return false;
}

size_t Scene::routineCount() const {
  size_t n = 0;
  for (auto& e : routines_) n += e->stopped ? 0 : 1;
  return n;
}

}  // namespace og
