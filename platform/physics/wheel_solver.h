#pragma once
// The wheels of one body, solved together as one Bullet action at the start of each step, before
// the constraint solver: suspension by ray casts, then tyre friction and wheel spin by a few
// Gauss-Seidel passes over the wheels.
// Friction works against the velocity the next step will start from (gravity and forces
// included), which keeps a braked vehicle from creeping and a parked one from jittering.
// A vehicle standing still on unmoving ground, no wheel driven or spinning, may fall asleep as
// other bodies do (by the still body's thresholds); asleep, its wheels cast no rays and push
// nothing until Bullet wakes the body (a contact, a joint) or a wheel's setting or mount, or a
// static collider, changes.

#include <cstdint>
#include <vector>

#include <BulletDynamics/Dynamics/btActionInterface.h>

#include "platform/core/math.h"
#include "platform/physics/physics_wheel.h"

namespace og {

class PhysicsWorld;
class RigidBody;

class WheelSolver : public btActionInterface {
 public:
  WheelSolver(PhysicsWorld& world, RigidBody& body) : world_(world), body_(body) {}
  void updateAction(btCollisionWorld* world, btScalar dt) override;
  void debugDraw(btIDebugDraw*) override {}

  /// The body sleeps and nothing its wheels see changed; when something did, it wakes it.
  bool asleep() { return stillAsleep(*bodyChassis()); }

  std::vector<PhysicsWheel*> wheels;
  /// The body is in the world and the wheels act on it.
  bool inWorld = false;

 private:
  // Per-wheel working state of one solve.
  struct Contact {
    PhysicsWheel* wheel = nullptr;
    btRigidBody* ground = nullptr;  // a dynamic body under the wheel, or nullptr
    btVector3 point, normal, fwd, side;
    float load = 0.f;        // newtons
    float inertia = 1.f;     // spin inertia
    float omegaDriven = 0.f; // spin after the motor torque
    float capFwd = 0.f, capSide = 0.f;  // impulse bounds
    float impFwd = 0.f, impSide = 0.f;  // accumulated impulses
    float kFwd = 1.f, kSide = 1.f;      // impulse denominators along fwd and side
  };

  // The three phases of a step: suspension (per wheel, in order: each push changes what the
  // next wheel meets), the friction solve, and the wheels' spin.
  void suspend(btCollisionWorld& cw, size_t wi, const btTransform& tf, const Quat& bodyRot, float dt, bool simulate);
  float springLoad(const PhysicsWheel& w, const Contact& c, float rate, float x, float travel, float dt) const;
  void solveFriction(btRigidBody& chassis, float dt);
  /// One Gauss-Seidel update of a wheel's friction impulses; true when it moved nothing.
  bool solveContact(btRigidBody& chassis, Contact& c, float dt);
  void integrate(float dt);
  /// Asleep and nothing the wheels see changed since; wakes the body when something did.
  bool stillAsleep(btRigidBody& chassis);
  /// After an awake step: whether Bullet may put the body to sleep, and what it slept on.
  void allowRest(btRigidBody& chassis);

  btRigidBody* bodyChassis() const;

  PhysicsWorld& world_;
  RigidBody& body_;
  // Kept between steps so a step allocates nothing.
  std::vector<Contact> contacts_;
  std::vector<Quat> steer_;  // mount turned by the steer angle, per wheel
  // What each wheel looked like in the last awake step, and the static world then.
  struct Rest {
    PhysicsWheel::Settings settings;
    Vec3 mountPoint{0.f};
    Quat mountRotation = identityQuat();
  };
  std::vector<Rest> rest_;
  uint64_t restStatics_ = 0;
  bool movingGround_ = false;  // a wheel stood on something that is not static this step
};

}  // namespace og
