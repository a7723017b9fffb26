#pragma once
// The physics world's contact book: after each step it reads Bullet's contact manifolds into
// pairs of touching colliders, turns arrivals, stays and departures into events, and delivers
// them to the components once the step is over. Pairs at rest stay quiet; a pair whose collider
// leaves ends at once.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collision.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace og {

class Collider;
class PhysicsWorld;

class ContactTracker {
 public:
  explicit ContactTracker(const PhysicsWorld& world) : world_(world) {}

  /// Reads this step's contacts and queues enter, stay and exit events in pair order.
  void collect(btDispatcher& dispatcher);
  /// The collider leaves the world: its pairs end now, with exit events.
  void forget(Collider& c);
  /// Delivers the queued events; events raised meanwhile wait for the next step.
  void deliver();
  /// The collider touched another collider (not a trigger) in the last step.
  bool touching(const Collider& c) const;

 private:
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    bool seen = false;
    bool fresh = true;
    bool asleep = false;  // both sides at rest: no stay notifications, as resting bodies stay quiet
    std::vector<ContactPoint> contacts;  // normals from b toward a
    Vec3 relativeVelocity{0.f};          // b relative to a
  };
  struct Event {
    enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit } kind;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity{0.f};
    bool quiet = false;  // no component on either side could take it when it was queued
  };

  /// The object stands for one collider whatever the child index.
  static bool singleShape(const btCollisionObject* obj);
  /// A manifold of two resting single shapes already paired: marks the pair seen and says so.
  bool restingPairSeen(const btPersistentManifold& m, size_t slot, bool trigger);
  void readManifold(const btPersistentManifold& m);
  void queueEvents();
  void reindex();
  void deliver(const Event& e);
  /// Some component on either side (its object or its body's) may override the handler.
  static bool anyHandler(int kind, const Collider* a, const Collider* b);

  const PhysicsWorld& world_;
  std::vector<Pair> pairs_;
  std::unordered_map<uint64_t, size_t> pairIndex_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;  // the batch being delivered; kept for its capacity
  uint64_t queuedAt_ = 0;          // the scene's structure version when the batch was queued
  // By the dispatcher's manifold index: the pair a resting manifold stood for, until pairs move.
  struct Resting {
    const btPersistentManifold* manifold = nullptr;
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;
    size_t pair = 0;
  };
  std::vector<Resting> resting_;
};

}  // namespace og
