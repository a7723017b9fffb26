#pragma once
// A rigid body on a scene object. Colliders on the object and on child objects without a body of
// their own join it as one compound shape. A dynamic body drives its node after every physics
// step; moving the node teleports the body. A kinematic body follows its node and pushes others.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;
struct btDefaultMotionState;

namespace og {

class Collider;
class ContactTracker;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

template <>
struct EnumNames<ForceMode> {
  static constexpr bool kNamed = true;
  static std::optional<ForceMode> parse(std::string_view n);
  static std::string name(ForceMode m);
};

class RigidBody : public Component {
 public:
  /// Kilograms; zero, negative or NaN is refused with a log line (the last good mass stays).
  float mass = 1.f;
  /// Linear drag: velocity shrinks by the factor (1 − drag·dt) every step.
  float drag = 0.f;
  /// Angular drag, the same rule for angular velocity.
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Follows its node instead of being moved by forces.
  bool isKinematic = false;
  /// In the node's local coordinates.
  Vec3 centerOfMass{0.f};
  /// No rotation from contacts, joints or torques.
  bool freezeRotation = false;

  RigidBody();
  ~RigidBody() override;

  /// Switches kinematic on or off; the pose is kept, a body made dynamic starts at rest.
  void setKinematic(bool kinematic) { isKinematic = kinematic; }
  void setCenterOfMass(Vec3 local) { centerOfMass = local; }
  /// World-space linear velocity of the centre of mass, metres per second.
  Vec3 velocity() const;
  /// NaN or infinity is refused with a log line.
  void setVelocity(Vec3 v);
  /// World-space angular velocity, radians per second.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  /// Velocity of the body at a world point.
  Vec3 pointVelocity(Vec3 worldPoint) const;
  /// Centre of mass in world space.
  Vec3 worldCenterOfMass() const;
  /// World-space force (or impulse, by mode) at the centre of mass.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// World-space force at a world point.
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  /// A force that goes on as it was (a rope's steady weight): the same as a force at a point,
  /// except that it neither wakes the body nor keeps it from falling asleep at rest under it.
  void holdForceAtPosition(Vec3 force, Vec3 worldPoint);
  /// World-space torque.
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Wakes a sleeping body.
  void wakeUp();
  /// At rest and left out of the steps until something wakes it.
  bool isSleeping() const;

  // Steps.
  void onEnable() override;
  void onDisable() override;

  /// The Bullet body while this component is in a world.
  btRigidBody* bulletBody() const { return body_.get(); }

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  /// False (and one log line until a usable value comes) for NaN or infinity.
  bool checkVector(Vec3 v, const char* what, int kind) const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> empty_;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::vector<Collider*> colliders_;  // compound children in child order
  bool directShape_ = false;          // one child used without a compound
  // Applied state, compared with the fields every step.
  float appliedMass_ = 1.f;
  float appliedDrag_ = -1.f;
  float appliedAngularDrag_ = -1.f;
  float appliedDt_ = 0.f;
  bool appliedGravity_ = true;
  bool appliedKinematic_ = false;
  bool appliedFreeze_ = false;
  Vec3 appliedCom_{0.f};
  float badMass_ = 1.f;  // last refused mass, so it is logged once
  uint64_t nodeVersion_ = 0;
  Vec3 scaledCom_{0.f};  // centre of mass offset in node axes, with scale
  Vec3 nodeScale_{1.f};  // the node's world scale when the body was last placed
  bool inWorld_ = false;
  Vec3 stepStartVelocity_{0.f};  // before the last step, for impact speeds
  Vec3 stepStartSpin_{0.f};
  bool shapeDirty_ = true;
  bool movedThisSync_ = false;
  int stillSteps_ = 0;  // steps a kinematic body has not moved, up to the two it takes to sleep
  Vec3 movedFrom_{0.f};  // a kinematic body's pose when it last counted as moved
  Quat movedFromRotation_ = identityQuat();
  mutable unsigned refusedKinds_ = 0;  // setters whose refusal is logged until a usable value
  bool poseRefused_ = false;           // a NaN node pose was put back and logged
  bool dragRefused_ = false, angularDragRefused_ = false;  // marked while waking the bodies jointed to moved kinematic ones
};

}  // namespace og
