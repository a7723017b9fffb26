// Bringing Bullet up to date with the rigid bodies: settings, shapes, poses and compound parts,
// and the sync that runs all of the world's parts in order.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace og {

btTransform PhysicsWorld::nodeToBody(RigidBody& b) const {
  const Node& n = b.node();
  Vec3 s = n.lossyScale();
  b.nodeScale_ = s;
  b.scaledCom_ = b.appliedCom_ * s;
  Quat q = n.rotation();
  return toBt(q, n.position() + q * b.scaledCom_);
}

void PhysicsWorld::applyBodySettings(RigidBody& b, float dt) {
  // The usual step: every field still what was applied (applied values are usable ones).
  if (b.mass == b.appliedMass_ && b.isKinematic == b.appliedKinematic_ && b.centerOfMass == b.appliedCom_ &&
      b.freezeRotation == b.appliedFreeze_ && b.useGravity == b.appliedGravity_ && b.drag >= 0.f &&
      b.drag == b.appliedDrag_ && b.angularDrag >= 0.f && b.angularDrag == b.appliedAngularDrag_ && dt == b.appliedDt_)
    return;
  btRigidBody& body = *b.body_;
  if (!(b.mass > 0.f) || !std::isfinite(b.mass)) {
    if (b.badMass_ != b.mass && !(std::isnan(b.mass) && std::isnan(b.badMass_))) {
      scene_.log().line("physics", "rigid body on " + b.object().path() + ": mass " + std::to_string(b.mass) +
                                       " is not positive; keeping " + std::to_string(b.appliedMass_));
      b.badMass_ = b.mass;
    }
  } else if (b.mass != b.appliedMass_) {
    b.appliedMass_ = b.mass;
    b.shapeDirty_ = true;
  }
  if (b.isKinematic != b.appliedKinematic_) {
    b.appliedKinematic_ = b.isKinematic;
    b.shapeDirty_ = true;
  }
  if (b.centerOfMass != b.appliedCom_) {
    if (isFinite(b.centerOfMass)) {
      b.appliedCom_ = b.centerOfMass;
      b.shapeDirty_ = true;
    } else {
      if (!b.checkVector(b.centerOfMass, "centre of mass", 5)) b.centerOfMass = b.appliedCom_;
    }
  }
  if (b.freezeRotation != b.appliedFreeze_) {
    b.appliedFreeze_ = b.freezeRotation;
    b.shapeDirty_ = true;
  }
  if (b.useGravity != b.appliedGravity_) {
    b.appliedGravity_ = b.useGravity;
    body.setFlags(b.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(b.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
    body.activate();
  }
  // A drag that is not a finite non-negative number is refused; the last good one stays.
  auto usableDrag = [&](float& drag, float applied, bool& refused, const char* what) {
    if (drag >= 0.f && std::isfinite(drag)) {
      if (drag != applied) refused = false;
      return;
    }
    if (!refused)
      scene_.log().line("physics", "rigid body on " + b.object().path() + ": " + what + " " + std::to_string(drag) +
                                       " refused; keeping " + std::to_string(std::max(applied, 0.f)));
    refused = true;
    drag = std::max(applied, 0.f);
  };
  const bool dragsUsable = b.drag >= 0.f && std::isfinite(b.drag) && b.angularDrag >= 0.f && std::isfinite(b.angularDrag);
  if (!dragsUsable || b.dragRefused_ || b.angularDragRefused_) {  // the usual case skips the checks
    usableDrag(b.drag, b.appliedDrag_, b.dragRefused_, "drag");
    usableDrag(b.angularDrag, b.appliedAngularDrag_, b.angularDragRefused_, "angular drag");
  }
  if (b.drag != b.appliedDrag_ || b.angularDrag != b.appliedAngularDrag_ || dt != b.appliedDt_) {
    // Bullet damps by (1 − d)^dt; this matches the game's rule v·(1 − drag·dt) per step.
    auto damping = [dt](float drag) {
      if (!(drag > 0.f) || dt <= 0.f) return 0.f;
      float keep = 1.f - drag * dt;
      if (keep <= 0.f) return 1.f;
      return 1.f - std::pow(keep, 1.f / dt);
    };
    body.setDamping(damping(b.drag), damping(b.angularDrag));
    b.appliedDrag_ = b.drag;
    b.appliedAngularDrag_ = b.angularDrag;
    b.appliedDt_ = dt;
  }
}

void PhysicsWorld::rebuildBody(RigidBody& b) {
  btRigidBody& body = *b.body_;
  bool wasKinematic = body.isKinematicObject();
  if (b.inWorld_) bt_->world.removeRigidBody(&body);
  b.inWorld_ = false;
  btTransform tf = nodeToBody(b);
  if (!finite(tf)) {
    scene_.log().line("physics", "rigid body on " + b.object().path() + " has a NaN pose; it waits for a usable one");
    b.nodeVersion_ = b.node().version();
    return;
  }
  btTransform inv = tf.inverse();
  std::vector<Collider*> usable;
  for (Collider* c : b.colliders_)
    if (c->shape_) usable.push_back(c);
  // Child order must match colliders_ for contact look-ups, so unusable ones are dropped there.
  b.colliders_ = usable;
  btCollisionShape* shape = b.empty_.get();
  b.directShape_ = false;
  if (b.compound_) bt_->retired.push_back(std::move(b.compound_));
  if (usable.size() == 1) {
    btTransform local = inv * colliderWorld(*usable[0]);
    if (local.getOrigin().length2() < 1e-12f && local.getRotation().getAngleShortestPath() < 1e-5f) {
      shape = usable[0]->shape_.get();
      b.directShape_ = true;
    }
  }
  if (!usable.empty() && !b.directShape_) {
    b.compound_ = std::make_unique<btCompoundShape>(false, int(usable.size()));
    for (Collider* c : usable) {
      c->childIndex_ = b.compound_->getNumChildShapes();
      c->nodeVersion_ = c->node().version();
      b.compound_->addChildShape(inv * colliderWorld(*c), c->shape_.get());
    }
    shape = b.compound_.get();
  }
  body.setCollisionShape(shape);
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.appliedKinematic_) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.f, btVector3(0, 0, 0));
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (shape == b.empty_.get()) {
      float i = 0.4f * b.appliedMass_ * 0.25f;  // a solid ball of radius 0.5
      inertia.setValue(i, i, i);
    } else {
      shape->calculateLocalInertia(b.appliedMass_, inertia);
    }
    body.setMassProps(b.appliedMass_, inertia);
    if (body.getActivationState() == DISABLE_DEACTIVATION && !solvers_.count(&b)) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
    if (wasKinematic) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    // Small fast bodies are swept so they cannot pass through thin ground.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    float minExt = std::min({ext.x(), ext.y(), ext.z()});
    if (shape != b.empty_.get() && minExt > 0.f && minExt < 1e6f) {
      body.setCcdMotionThreshold(0.5f * minExt);
      body.setCcdSweptSphereRadius(0.4f * minExt);
    }
  }
  body.setAngularFactor(b.appliedFreeze_ ? 0.f : 1.f);
  body.updateInertiaTensor();
  body.setWorldTransform(tf);
  body.setInterpolationWorldTransform(tf);
  b.motion_->m_graphicsWorldTrans = tf;
  // Only a kinematic body reads its pose from a motion state; a dynamic one is written back from
  // its transform, and Bullet would interpolate a motion state for every awake body each step.
  body.setMotionState(b.appliedKinematic_ ? b.motion_.get() : nullptr);
  if (b.appliedKinematic_)
    bt_->world.addRigidBody(&body, group::Kinematic, group::Dynamic | group::Trigger);
  else
    bt_->world.addRigidBody(&body, group::Dynamic, group::All);
  if (!b.appliedGravity_) body.setGravity(btVector3(0, 0, 0));
  // Bullet files a massless body as asleep; a kinematic one must stay awake to follow its node.
  if (b.appliedKinematic_) {
    body.forceActivationState(DISABLE_DEACTIVATION);
    b.stillSteps_ = 0;
    b.movedFrom_ = toVec3(tf.getOrigin());
    b.movedFromRotation_ = toQuat(tf.getRotation());
  }
  b.inWorld_ = true;
  b.nodeVersion_ = b.node().version();
  b.shapeDirty_ = false;
  wheelsDirty_ = true;
}

void PhysicsWorld::placeBody(RigidBody& b, bool keepVelocity) {
  btRigidBody& body = *b.body_;
  btTransform tf = nodeToBody(b);
  b.nodeVersion_ = b.node().version();
  if (!finite(tf)) {
    if (!b.poseRefused_) scene_.log().line("physics", "node of " + b.object().path() + " was given a NaN pose; put back at its body");
    b.poseRefused_ = true;
    btTransform cur = body.getWorldTransform();
    Quat q = toQuat(cur.getRotation());
    b.node().setPositionAndRotation(toVec3(cur.getOrigin()) - q * b.scaledCom_, q);
    b.nodeVersion_ = b.node().version();
    return;
  }
  b.poseRefused_ = false;
  if (b.appliedKinematic_) {
    // Riding on a body that creeps a fraction of a micrometre a step is not moving: it would
    // keep whatever it touches or holds awake for ever. Creep that adds up still counts.
    const btTransform& last = b.motion_->m_graphicsWorldTrans;
    const btVector3 from = toBt(b.movedFrom_);
    const btQuaternion fromRot = toBt(b.movedFromRotation_);
    const bool moved = (tf.getOrigin() - last.getOrigin()).length2() > 1e-12f ||
                       last.getRotation().angleShortestPath(tf.getRotation()) > 1e-6f ||
                       (tf.getOrigin() - from).length2() > 1e-8f || fromRot.angleShortestPath(tf.getRotation()) > 1e-4f;
    if (moved && !b.movedThisSync_) {
      b.movedThisSync_ = true;
      movedKinematic_.push_back(&b);
    }
    if (moved) {
      b.movedFrom_ = toVec3(tf.getOrigin());
      b.movedFromRotation_ = toQuat(tf.getRotation());
    }
    b.motion_->m_graphicsWorldTrans = tf;  // Bullet moves it there during the step, with velocity
    return;
  }
  body.setWorldTransform(tf);
  body.setInterpolationWorldTransform(tf);
  if (!keepVelocity) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  body.activate(true);
}

void PhysicsWorld::updateCompoundChildren(RigidBody& b) {
  if (!b.compound_) return;
  bool changed = false;
  btTransform inv;
  bool haveInv = false;
  for (Collider* c : b.colliders_) {
    if (c->nodeVersion_ == c->node().version()) continue;
    c->nodeVersion_ = c->node().version();
    // On the body's own node it moves with the body; centre and scale changes rebuild the body.
    if (&c->node() == &b.node()) continue;
    if (!haveInv) {
      // A kinematic body only reaches its node's pose during the step: its parts go against that.
      inv = (b.appliedKinematic_ ? b.motion_->m_graphicsWorldTrans : b.body_->getWorldTransform()).inverse();
      haveInv = true;
    }
    btTransform local = inv * colliderWorld(*c);
    const btTransform& old = b.compound_->getChildTransform(c->childIndex_);
    if ((old.getOrigin() - local.getOrigin()).length2() > 1e-10f ||
        old.getRotation().angleShortestPath(local.getRotation()) > 1e-5f) {
      b.compound_->updateChildTransform(c->childIndex_, local, false);
      changed = true;
    }
  }
  if (changed) {
    b.compound_->recalculateLocalAabb();
    if (b.inWorld_) bt_->world.updateSingleAabb(b.body_.get());
    b.body_->activate();  // asleep, its moved part would pass through what it now meets
  }
}

void PhysicsWorld::syncBodiesAndColliders(bool forStep) {
  // A NaN written into a body's node is repaired from the body before anything reads it.
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_ || b->nodeVersion_ == b->node().version()) continue;
    const Node& n = b->node();
    if (isFinite(n.position()) && isFinite(n.rotation())) continue;
    if (!b->poseRefused_) scene_.log().line("physics", "node of " + b->object().path() + " was given a NaN pose; put back at its body");
    b->poseRefused_ = true;
    btTransform cur = b->body_->getWorldTransform();
    Quat q = toQuat(cur.getRotation());
    b->node().setPositionAndRotation(toVec3(cur.getOrigin()) - q * b->scaledCom_, q);
    b->nodeVersion_ = b->node().version();
  }
  if (structureDirty_) {
    structureDirty_ = false;
    assignColliders();
    wheelsDirty_ = true;
  }
  // Most colliders are static and stay put: only the rest are compared field by field.
  unsettled_.clear();
  for (Collider* c : colliders_) {
    if (settledStatic(*c)) continue;
    unsettled_.push_back(c);
    if (refreshShape(*c) && c->inCompound_ && c->owner_) c->owner_->shapeDirty_ = true;
  }
  if (structureDirty_) {  // a trigger flag changed: every collider is looked at again below
    structureDirty_ = false;
    assignColliders();
    unsettled_ = colliders_;
  }
  for (RigidBody* b : bodies_) {
    applyBodySettings(*b, lastDt_);
    if (b->shapeDirty_) {
      rebuildBody(*b);
    } else if (b->inWorld_) {
      if (b->nodeVersion_ != b->node().version()) placeBody(*b, true);
      updateCompoundChildren(*b);
    }
    // Nothing after this loop changes a velocity before the step: read them while here.
    if (forStep) {
      b->stepStartVelocity_ = toVec3(b->body_->getLinearVelocity());
      b->stepStartSpin_ = toVec3(b->body_->getAngularVelocity());
    }
  }
  for (Collider* c : unsettled_) {
    if (!c->inCompound_) syncStandalone(*c);
    c->fieldsDirty_ = false;
  }
}

void PhysicsWorld::sync() {
  syncBodiesAndColliders(true);
  // What only the step needs: joints, the wake-ups along them and the wheels' mounts.
  for (PhysicsJoint* j : joints_) syncJoint(*j);
  restKinematic();
  wakeJointedToMoved();
  if (wheelsDirty_) attachWheels();
  mountWheels();
  bt_->retired.clear();
}

void PhysicsWorld::restKinematic() {
  // Bullet wakes whatever an awake kinematic body touches, every step, moving or not: one that
  // stood still for a whole step (so its velocity is zero) sleeps until its node moves again.
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_ || !b->appliedKinematic_) continue;
    btRigidBody& body = *b->body_;
    if (b->movedThisSync_) {
      b->stillSteps_ = 0;
      if (body.getActivationState() != DISABLE_DEACTIVATION) body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (b->stillSteps_ < 2 && ++b->stillSteps_ == 2) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.forceActivationState(ISLAND_SLEEPING);
    }
  }
}

void PhysicsWorld::syncForQueries() {
  syncBodiesAndColliders(false);
  bt_->retired.clear();
}

}  // namespace og
