#include "platform/physics/joint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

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

Vec3 PhysicsJoint::forceOnConnected() const {
  if (!constraint_ || !feedback_ || !madeOther_) return Vec3(0.f);
  const btVector3& f = feedback_->m_appliedForceBodyB;
  return Vec3(f.x(), f.y(), f.z());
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
  // Limits measured in this body's frame, so the rope line turns with the hook.
  auto c = std::make_unique<btGeneric6DofConstraint>(a, b, frameA, frameB, true);
  // With a kinematic or static other side, Bullet's frame offset takes the whole rope as this
  // body's lever: a light hook on a long rope is then corrected by turning it, overshoots a
  // little more every step and is flung about after a few seconds at rest.
  c->setUseFrameOffset(false);
  return c;
}

SixDofJoint::Applied SixDofJoint::applied() const {
  return {{xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion},
          linearLimit.limit, linearLimit.bounciness, angularLimit.limit, angularLimit.bounciness};
}

void SixDofJoint::refresh(btTypedConstraint& tc) {
  // Applied values were usable ones (a NaN never compares equal), so nothing would change.
  const Applied now = applied();
  if (!madeAnew_ && now == applied_) return;
  madeAnew_ = false;
  auto& c = static_cast<btGeneric6DofConstraint&>(tc);
  // A limit or bounciness that is not a finite number (or a negative bounciness) is refused:
  // the joint keeps the last usable value, and a value written bad every frame is told once.
  auto usable = [](const SoftJointLimit& l) {
    return std::isfinite(l.limit) && std::isfinite(l.bounciness) && l.bounciness >= 0.f;
  };
  for (auto [limit, good, what] : {std::tuple{&linearLimit, &goodLinear_, "linear limit"},
                                   std::tuple{&angularLimit, &goodAngular_, "angular limit"}}) {
    if (usable(*limit)) {
      if (limit->limit != good->limit || limit->bounciness != good->bounciness) limitRefused_ = false;
      *good = *limit;
      continue;
    }
    if (!limitRefused_)
      log().line("physics", "joint on " + object().path() + ": " + what + " " + std::to_string(limit->limit) + " (bounciness " +
                                std::to_string(limit->bounciness) + ") refused; keeping " + std::to_string(good->limit));
    limitRefused_ = true;
    *limit = *good;
  }
  // Bullet reads lo > hi as a free axis, so a reversed (negative) limit is held at 0.
  float lin = std::max(0.f, linearLimit.limit);
  float ang = std::clamp(angularLimit.limit, 0.f, 177.f) * kDegToRad;
  const JointMotion motions[6] = {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion};
  bool changed = false;
  for (int i = 0; i < 6; ++i) {
    float l = i < 3 ? lin : ang;
    float lo = 1.f, hi = -1.f;
    if (motions[i] == JointMotion::Locked) lo = hi = 0.f;
    else if (motions[i] == JointMotion::Limited) lo = -l, hi = l;
    btVector3 curLo, curHi;
    if (i < 3) c.getLinearLowerLimit(curLo), c.getLinearUpperLimit(curHi);
    else c.getAngularLowerLimit(curLo), c.getAngularUpperLimit(curHi);
    changed |= curLo[i % 3] != lo || curHi[i % 3] != hi;
    c.setLimit(i, lo, hi);
  }
  // A body resting against the old limit must wake up to feel the new one.
  if (changed) {
    c.getRigidBodyA().activate(true);
    c.getRigidBodyB().activate(true);
  }
  auto bounce = [](float b) { return std::isfinite(b) ? std::clamp(b, 0.f, 1.f) : 0.f; };
  c.getTranslationalLimitMotor()->m_restitution = bounce(linearLimit.bounciness);
  for (int i = 0; i < 3; ++i) c.getRotationalLimitMotor(i)->m_bounce = bounce(angularLimit.bounciness);
  applied_ = applied();
}

}  // namespace og
