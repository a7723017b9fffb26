#pragma once
// The wheels of one body, solved together as one Bullet action at the start of each step, before
// the constraint solver: suspension by ray casts, then tyre friction and wheel spin by a few
// Gauss-Seidel passes over the wheels.
// Friction works against the velocity the next step will start from (gravity and forces
// included), which keeps a braked vehicle from creeping and a parked one from jittering.

#include <vector>

#include <BulletDynamics/Dynamics/btActionInterface.h>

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
  PhysicsWorld& world_;
  RigidBody& body_;
};

}  // namespace og
