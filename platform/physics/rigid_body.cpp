/*
 * Passes calls on the component through to its Bullet body. The component joins the PhysicsWorld
 * when enabled and leaves it when disabled or destroyed. Setters and forces first refuse NaN and
 * infinity, then do nothing if there is no body; a value given too early is dropped, not kept for
 * later. Readers trust the body only while inWorld_ is set and otherwise fall back to zero or to
 * the node.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace og {

std::optional<ForceMode> EnumNames<ForceMode>::parse(std::string_view n) {
  if (n == "Force") return ForceMode::Force;
  if (n == "Acceleration") return ForceMode::Acceleration;
  if (n == "Impulse") return ForceMode::Impulse;
  if (n == "VelocityChange") return ForceMode::VelocityChange;
  return std::nullopt;
}

std::string EnumNames<ForceMode>::name(ForceMode m) {
  switch (m) {
    case ForceMode::Force: return "Force";
    case ForceMode::Acceleration: return "Acceleration";
    case ForceMode::Impulse: return "Impulse";
    case ForceMode::VelocityChange: return "VelocityChange";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Force";
}

// Defaulted here because the header only declares the Bullet types its unique_ptr members must be
// able to delete.
RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  // The world lists bodies by raw pointer, so one destroyed while still registered must be taken
  // out.
  if (world_) world_->remove(*this);
}

void RigidBody::onEnable() { scene().system<PhysicsWorld>().add(*this); }

void RigidBody::onDisable() {
  if (world_) world_->remove(*this);
}

bool RigidBody::checkVector(Vec3 v, const char* what, int kind) const {
  // Each kind owns one bit. A NaN force (kind 2) sets bit value 4 and logs; repeats stay silent
  // until a finite force clears it.
  const unsigned bit = 1u << kind;
  if (isFinite(v)) {
    refusedKinds_ &= ~bit;
    return true;
  }
  // A controller repeating the same mistake every frame is told once.
  if (!(refusedKinds_ & bit)) {
    const bool nan = std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
    log().line("physics", std::string(what) + (nan ? " with NaN on " : " with infinity on ") + object().path() + " refused");
  }
  refusedKinds_ |= bit;
  return false;
}

Vec3 RigidBody::velocity() const { return body_ && inWorld_ ? toVec3(body_->getLinearVelocity()) : Vec3(0.f); }

void RigidBody::setVelocity(Vec3 v) {
  if (!checkVector(v, "velocity", 0) || !body_) return;
  body_->setLinearVelocity(toBt(v));
  // Forced, because a plain activate() leaves kinematic bodies asleep.
  body_->activate(true);
}

Vec3 RigidBody::angularVelocity() const { return body_ && inWorld_ ? toVec3(body_->getAngularVelocity()) : Vec3(0.f); }

void RigidBody::setAngularVelocity(Vec3 w) {
  if (!checkVector(w, "angular velocity", 1) || !body_) return;
  body_->setAngularVelocity(toBt(w));
  body_->activate(true);
}

Vec3 RigidBody::pointVelocity(Vec3 p) const {
  if (!body_ || !inWorld_) return Vec3(0.f);
  // Bullet wants the offset from the centre of mass in world axes. Spin (0,2,0) at offset (1,0,0)
  // adds (0,0,-2) to the linear velocity.
  return toVec3(body_->getVelocityInLocalPoint(toBt(p) - body_->getCenterOfMassPosition()));
}

Vec3 RigidBody::worldCenterOfMass() const {
  if (body_ && inWorld_) return toVec3(body_->getCenterOfMassPosition());
  return node().transformPoint(centerOfMass);
}

void RigidBody::addForce(Vec3 f, ForceMode mode) {
  if (!checkVector(f, "force", 2) || !body_ || isKinematic) return;
  // The mass Bullet currently uses, which can differ from the field until the next sync. Bullet
  // divides by it, so with mass 2 an acceleration of 3 is passed as force 6.
  float m = appliedMass_;
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(toBt(f)); break;
    case ForceMode::Acceleration: body_->applyCentralForce(toBt(f * m)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(toBt(f)); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(toBt(f * m)); break;
  }
  body_->activate();
}

void RigidBody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
  if (!checkVector(f, "force", 2) || !checkVector(p, "force position", 3) || !body_ || isKinematic) return;
  btVector3 rel = toBt(p) - body_->getCenterOfMassPosition();
  float m = appliedMass_;
  switch (mode) {
    case ForceMode::Force: body_->applyForce(toBt(f), rel); break;
    case ForceMode::Acceleration: body_->applyForce(toBt(f * m), rel); break;
    case ForceMode::Impulse: body_->applyImpulse(toBt(f), rel); break;
    case ForceMode::VelocityChange: body_->applyImpulse(toBt(f * m), rel); break;
  }
  body_->activate();
}

void RigidBody::holdForceAtPosition(Vec3 f, Vec3 p) {
  // A sleeping body is skipped, since a force here must not wake it.
  if (!checkVector(f, "force", 2) || !checkVector(p, "force position", 3) || !body_ || isKinematic || !body_->isActive()) return;
  body_->applyForce(toBt(f), toBt(p) - body_->getCenterOfMassPosition());
}

void RigidBody::addTorque(Vec3 t, ForceMode mode) {
  if (!checkVector(t, "torque", 4) || !body_ || isKinematic) return;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    body_->applyTorque(toBt(t));
  else
    body_->applyTorqueImpulse(toBt(t));
  body_->activate();
}

void RigidBody::wakeUp() {
  if (body_) body_->activate(true);
}

bool RigidBody::isSleeping() const { return body_ && inWorld_ && !body_->isActive(); }

}  // namespace og
