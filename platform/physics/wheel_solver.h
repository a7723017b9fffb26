#pragma once
// The wheels of one body, solved together as one Bullet action at the start of each step, before
// the constraint solver: suspension by ray casts, then tyre friction and wheel spin by a few
// Gauss-Seidel passes over the wheels.
// Friction works against the velocity the next step will start from (gravity and forces
// included), which keeps a braked vehicle from creeping and a parked one from jittering.

#include <vector>

#include <BulletDynamics/Dynamics/btActionInterface.h>

#include "platform/core/math.h"

namespace og {

class PhysicsWheel;
class PhysicsWorld;
class RigidBody;

class WheelSolver : public btActionInterface {
 public:
  WheelSolver(PhysicsWorld& world, RigidBody& body) : world_(world), body_(body) {}
  void updateAction(btCollisionWorld* world, btScalar dt) override;
  void debugDraw(btIDebugDraw*) override {}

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

  PhysicsWorld& world_;
  RigidBody& body_;
  // Kept between steps so a step allocates nothing.
  std::vector<Contact> contacts_;
  std::vector<Quat> steer_;  // mount turned by the steer angle, per wheel
};

}  // namespace og
