#pragma once
// The one base class of every component. The engine calls its steps in this frame order:
//
//   wake-up (once, when the object is first active)   enable / disable (on every change)
//   start (once, before the first frame step, only while enabled)
//   physics steps (0..n per frame at the fixed rate), each followed by trigger and collision
//   notifications -> frame step -> routines waiting on frames or seconds -> late frame step ->
//   render (render hook before a camera draws the object) -> routines waiting for the end of
//   the frame -> deferred destroys and scene switches.
//
// A disabled component, or one on an inactive object, gets no frame, physics or late step.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace og {

class Camera;
class Collider;
class Engine;
class Log;
class Node;
class Scene;
class SceneObject;
struct Collision;
struct Time;

class Component : public Referable {
 public:
  Component() = default;
  virtual ~Component();

  SceneObject& object() const { return *object_; }
  Node& node() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  Log& log() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, on an active object, and not destroyed.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  /// Registry name of the type ("CraneController"); empty for types made only in code.
  const std::string& typeName() const { return typeName_; }

  // Timed sequences, by name.
  void startRoutine(std::string name, Routine routine);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  /// Writes a line to the diagnostic log in the component's name.
  void logLine(std::string_view text) const;

  // Steps, overridden as needed.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  // The base frame steps only note that they are not overridden, so the scene can leave the
  // component out of that step's walk from then on.
  virtual void update() { plainSteps_ |= kPlainUpdate; }
  virtual void fixedUpdate() { plainSteps_ |= kPlainFixedUpdate; }
  virtual void lateUpdate() { plainSteps_ |= kPlainLateUpdate; }
  // The base contact handlers note the same, so the physics world stops building and sending
  // what nobody reads. Bits in the order of mayHandleContact's kinds.
  virtual void onTriggerEnter(Collider& other) { plainContacts_ |= 1; }
  virtual void onTriggerStay(Collider& other) { plainContacts_ |= 2; }
  virtual void onTriggerExit(Collider& other) { plainContacts_ |= 4; }
  virtual void onCollisionEnter(const Collision& collision) { plainContacts_ |= 8; }
  virtual void onCollisionStay(const Collision& collision) { plainContacts_ |= 16; }
  virtual void onCollisionExit(const Collision& collision) { plainContacts_ |= 32; }
  /// False once the base handler of that kind has run (0 trigger enter, 1 stay, 2 exit,
  /// 3 collision enter, 4 stay, 5 exit): the component does not override it.
  bool mayHandleContact(int kind) const { return !(plainContacts_ & (1u << kind)); }
  /// Called just before `camera` draws this object.
  virtual void onWillRenderObject(Camera& camera) {}
  virtual void onDestroy() {}

 private:
  friend class Scene;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  static constexpr unsigned char kPlainFixedUpdate = 1, kPlainUpdate = 2, kPlainLateUpdate = 4;  // scene.cpp's plainBit
  unsigned char plainSteps_ = 0;
  unsigned char plainContacts_ = 0;

 public:
  // For the registry: names the type of a component it made.
  void setTypeName(std::string name) { typeName_ = std::move(name); }
  // For the makers of components: the steps T leaves to the base are known from its type, so a
  // component that never runs them (disabled, or on an inactive object) is left out of those
  // walks from the start instead of being looked at every frame.
  template <class T>
  void notePlainSteps() {
    using Base = void (Component::*)();
    if constexpr (requires { requires std::is_same_v<decltype(&T::update), Base>; }) plainSteps_ |= kPlainUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&T::fixedUpdate), Base>; }) plainSteps_ |= kPlainFixedUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&T::lateUpdate), Base>; }) plainSteps_ |= kPlainLateUpdate;
  }
};

}  // namespace og
