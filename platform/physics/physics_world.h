#pragma once
// The scene's physics world on Bullet. Each physics step it brings Bullet up to date with the
// components (moved nodes teleport their bodies, changed sizes rebuild shapes), steps once by
// the fixed time step, writes dynamic bodies back to their nodes and collects contacts; after the
// step it delivers trigger and collision notifications. Every collider collides with every other;
// triggers only report.
//
// Its parts live in files by section: registration (world_registration.cpp), colliders
// (world_colliders.cpp), bodies and the sync (world_bodies.cpp), joints (world_joints.cpp),
// wheels (world_wheels.cpp), contacts (contact_tracker.h); the step and queries here.
//
//   auto& world = scene.system<PhysicsWorld>();
//   RaycastHit hit;
//   if (world.raycast(origin, -kUp, 10.f, hit)) ...

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/collision.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btTransform;

namespace og {

class Collider;
class ConstantForce;
class ContactTracker;
class PhysicsJoint;
class PhysicsWheel;
class RigidBody;
class WheelSolver;
struct BulletParts;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  int order() const override { return -100; }
  void fixedStep(float dt) override;
  void afterFixedStep() override;
  void hierarchyChanged(SceneObject&) override { structureDirty_ = true; }

  /// Closest collider along a ray of at most `maxDistance`; triggers are skipped unless asked.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers = false);
  /// The collider touched another collider (not a trigger) in the last step.
  bool touching(const Collider& c) const;
  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);
  Scene& scene() const { return scene_; }
  /// Brings Bullet up to date with the components now (steps and queries do it themselves).
  void sync();
  /// Only what ray and sweep queries see (poses and shapes); the step's sync does the rest.
  void syncForQueries();
  /// The Bullet world, for benchmarks and tools.
  btDiscreteDynamicsWorld& bullet();
  /// Physics steps run so far.
  int64_t stepCount() const { return steps_; }
  /// Rises whenever a static collider is placed, moved, reshaped or taken out.
  uint64_t staticChanges() const { return staticChanges_; }

  // Registration, called by the components.
  void add(RigidBody& b);
  void remove(RigidBody& b);
  void add(Collider& c);
  void remove(Collider& c);
  void add(PhysicsWheel& w);
  void remove(PhysicsWheel& w);
  void add(PhysicsJoint& j);
  void remove(PhysicsJoint& j);
  /// Something changed which collider belongs to which body (parent changes are noticed
  /// without this).
  void structureChanged() { structureDirty_ = true; }
  /// The collider a Bullet object and child index stand for.
  Collider* colliderOf(const btCollisionObject* obj, int childIndex) const;

 private:
  /// With `forStep`, also notes each body's velocity at the start of the step.
  void syncBodiesAndColliders(bool forStep);
  void assignColliders();
  void rebuildBody(RigidBody& b);
  void placeBody(RigidBody& b, bool keepVelocity);
  void applyBodySettings(RigidBody& b, float dt);
  void updateCompoundChildren(RigidBody& b);
  /// A static collider that no setter marked and whose node has not moved: nothing to bring over.
  static bool settledStatic(const Collider& c);
  void syncStandalone(Collider& c);
  bool refreshShape(Collider& c);
  void removeStandalone(Collider& c);
  void syncJoint(PhysicsJoint& j);
  void dropJoint(PhysicsJoint& j);
  void dropJointsOf(RigidBody& b);
  void wakeJointedToMoved();
  void restKinematic();
  void writeBack();
  bool anythingAwake();
  void attachWheels();
  void mountWheels();
  /// Wheeled and jointed bodies sleep only when still; the rest by Bullet's looser rule.
  void sleepRule(RigidBody& b);
  WheelSolver* solverFor(RigidBody& b);
  btTransform nodeToBody(RigidBody& b) const;

  Scene& scene_;
  std::unique_ptr<BulletParts> bt_;
  Vec3 gravity_{0.f, -9.81f, 0.f};
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<PhysicsWheel*> wheels_;
  std::vector<PhysicsJoint*> joints_;
  std::unordered_map<RigidBody*, std::unique_ptr<WheelSolver>> solvers_;  // wheels of each body
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<WheelSolver*> stepSolvers_;  // solvers acting this step, in body order
  std::vector<Collider*> unsettled_;        // colliders the current sync looks at
  std::vector<Collider*> awakeTriggers_;    // triggers woken for the next step
  std::vector<Collider*> rideAlong_;       // parts of the body being written back
  std::vector<RigidBody*> movedKinematic_;  // kinematic bodies whose pose changed in this sync
  bool structureDirty_ = true;
  bool gravityRefused_ = false;  // logged once until a usable gravity comes
  bool wheelsDirty_ = true;
  int64_t steps_ = 0;
  uint64_t staticChanges_ = 0;
  float lastDt_ = 0.02f;
};

}  // namespace og
