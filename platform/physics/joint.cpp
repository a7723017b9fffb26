#include "platform/physics/joint.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace og {

std::optional<JointMotion> EnumNames<JointMotion>::parse(std::string_view n) {
  if (n == "Locked") return JointMotion::Locked;
  if (n == "Limited") return JointMotion::Limited;
  if (n == "Free") return JointMotion::Free;
  return std::nullopt;
}

std::string EnumNames<JointMotion>::name(JointMotion m) {
  switch (m) {
    case JointMotion::Locked: return "Locked";
    case JointMotion::Limited: return "Limited";
    case JointMotion::Free: return "Free";
  }
  return "Free";
}

PhysicsJoint::PhysicsJoint() = default;

PhysicsJoint::~PhysicsJoint() {
  if (world_) world_->remove(*this);
}

void PhysicsJoint::onEnable() { scene().system<PhysicsWorld>().add(*this); }

void PhysicsJoint::onDisable() {
  if (world_) world_->remove(*this);
}

std::unique_ptr<btTypedConstraint> FixedJoint::make(RigidBody& own, RigidBody* other) {
  btRigidBody& a = *own.bulletBody();
  btTransform frameA = btTransform::getIdentity();
  if (!other) return std::make_unique<btFixedConstraint>(a, btTypedConstraint::getFixedBody(), frameA, a.getWorldTransform());
  btRigidBody& b = *other->bulletBody();
  btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform();
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

std::unique_ptr<btTypedConstraint> SixDofJoint::make(RigidBody& own, RigidBody* other) {
  btRigidBody& a = *own.bulletBody();
  if (!isFinite(anchor) || !isFinite(connectedAnchor)) {
    log().line("physics", "joint on " + object().path() + " has a NaN anchor; it is not made");
    return nullptr;
  }
  // Joint axes are this body's axes, so the limits turn with it.
  Vec3 worldAnchor = node().transformPoint(anchor);
  btTransform jointWorld(a.getWorldTransform().getRotation(), toBt(worldAnchor));
  btTransform frameA = a.getWorldTransform().inverse() * jointWorld;
  btRigidBody& b = other ? *other->bulletBody() : btTypedConstraint::getFixedBody();
  btTransform bodyB = other ? b.getWorldTransform() : btTransform::getIdentity();
  if (autoConfigureConnectedAnchor) {
    connectedAnchor = other ? other->node().inverseTransformPoint(worldAnchor) : worldAnchor;
  } else {
    Vec3 target = other ? other->node().transformPoint(connectedAnchor) : connectedAnchor;
    jointWorld.setOrigin(toBt(target));
  }
  btTransform frameB = bodyB.inverse() * jointWorld;
  auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
  for (int i = 0; i < 6; ++i) {
    c->setParam(BT_CONSTRAINT_STOP_ERP, 0.6f, i);
    c->setParam(BT_CONSTRAINT_STOP_CFM, 0.f, i);
  }
  return c;
}

void SixDofJoint::refresh(btTypedConstraint& tc) {
  auto& c = static_cast<btGeneric6DofSpring2Constraint&>(tc);
  // Bullet reads lo > hi as a free axis, so a reversed (negative) limit is held at 0.
  float lin = std::isfinite(linearLimit.limit) ? std::max(0.f, linearLimit.limit) : 0.f;
  float ang = std::isfinite(angularLimit.limit) ? std::clamp(angularLimit.limit, 0.f, 177.f) * kDegToRad : 0.f;
  const JointMotion motions[6] = {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion};
  for (int i = 0; i < 6; ++i) {
    float l = i < 3 ? lin : ang;
    switch (motions[i]) {
      case JointMotion::Locked: c.setLimit(i, 0.f, 0.f); break;
      case JointMotion::Limited: c.setLimit(i, -l, l); break;
      case JointMotion::Free: c.setLimit(i, 1.f, -1.f); break;
    }
    float bounce = i < 3 ? linearLimit.bounciness : angularLimit.bounciness;
    c.setBounce(i, std::isfinite(bounce) ? std::clamp(bounce, 0.f, 1.f) : 0.f);
  }
}

}  // namespace og
