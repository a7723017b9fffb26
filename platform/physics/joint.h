#pragma once
// Joints between the body on this object and a connected body (none: the world). The joint is
// made at the next physics step from the poses of that moment, and made again whenever the
// connected body changes. Removing the component removes the joint.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class btTypedConstraint;
struct btJointFeedback;
class btRigidBody;

namespace og {

class PhysicsWorld;
class RigidBody;

class PhysicsJoint : public Component {
 public:
  /// The other body; empty joins the world.
  Ref<RigidBody> connectedBody;

  PhysicsJoint();
  ~PhysicsJoint() override;
  void onEnable() override;
  void onDisable() override;

  /// True while the joint acts in the simulation.
  bool active() const { return constraint_ != nullptr; }
  /// The force, world newtons, the joint put on the connected body in the last physics step
  /// (zero while it is not active, and on the world).
  Vec3 forceOnConnected() const;

 protected:
  /// Builds the constraint from the current poses; `other` is nullptr for the world.
  virtual std::unique_ptr<btTypedConstraint> make(RigidBody& own, RigidBody* other) = 0;
  /// Applies run-time settings (limits) before each step.
  virtual void refresh(btTypedConstraint&) {}
  /// Set by the world when it made a new constraint: the next refresh applies everything.
  bool madeAnew_ = false;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  std::unique_ptr<btJointFeedback> feedback_;
  RigidBody* madeOwn_ = nullptr;
  RigidBody* madeOther_ = nullptr;
  bool madeWithBody_ = false;  // the connected body was set when the joint was made
  bool lostLogged_ = false;
  bool noBodyLogged_ = false;
};

/// Holds the two bodies at their relative pose of the moment the joint is made.
class FixedJoint : public PhysicsJoint {
 protected:
  std::unique_ptr<btTypedConstraint> make(RigidBody& own, RigidBody* other) override;
};

enum class JointMotion { Locked, Limited, Free };

template <>
struct EnumNames<JointMotion> {
  static constexpr bool kNamed = true;
  static std::optional<JointMotion> parse(std::string_view n);
  static std::string name(JointMotion m);
};

/// A symmetric limit: ± `limit` from the anchor along every limited axis.
struct SoftJointLimit {
  float limit = 0.f;
  /// 0 stops dead at the limit, 1 bounces back fully.
  float bounciness = 0.f;
  /// Read from content and kept, but it has no effect: it names how far before the limit the
  /// solver starts holding the body (a look-ahead against jitter). Bullet's 6-DOF constraint
  /// only acts once a limit is passed and has no such distance, so here every limit acts from
  /// the moment it is reached.
  float contactDistance = 0.f;
  template <class V>
  static void fields(V& v) {
    v("limit", &SoftJointLimit::limit);
    v("bounciness", &SoftJointLimit::bounciness);
    v("contactDistance", &SoftJointLimit::contactDistance);
  }
};

/// Each linear and angular axis locked, limited or free. Axes are the carrying body's local
/// axes and turn with it. A negative linear limit acts as 0.
class SixDofJoint : public PhysicsJoint {
 public:
  JointMotion xMotion = JointMotion::Free;
  JointMotion yMotion = JointMotion::Free;
  JointMotion zMotion = JointMotion::Free;
  JointMotion angularXMotion = JointMotion::Free;
  JointMotion angularYMotion = JointMotion::Free;
  JointMotion angularZMotion = JointMotion::Free;
  /// Linear limit, metres; may change every frame.
  SoftJointLimit linearLimit;
  /// Angular limit, degrees, for every limited angular axis.
  SoftJointLimit angularLimit;
  /// In this node's local coordinates.
  Vec3 anchor{0.f};
  /// Take the connected anchor from the poses when the joint is made.
  bool autoConfigureConnectedAnchor = true;
  /// In the connected body's node coordinates (world when there is none); written when made
  /// automatically.
  Vec3 connectedAnchor{0.f};

  void setLinearLimit(SoftJointLimit l) { linearLimit = l; }

 protected:
  std::unique_ptr<btTypedConstraint> make(RigidBody& own, RigidBody* other) override;
  void refresh(btTypedConstraint& c) override;

 private:
  SoftJointLimit goodLinear_, goodAngular_;  // the last usable limits, kept when a bad one comes
  bool limitRefused_ = false;
  // What the last refresh applied, so an unchanged joint costs one comparison a step.
  struct Applied {
    JointMotion motions[6];
    float linear, linearBounce, angular, angularBounce;
    bool operator==(const Applied&) const = default;
  };
  Applied applied() const;
  Applied applied_{};
};

}  // namespace og
