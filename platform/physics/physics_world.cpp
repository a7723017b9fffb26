#include "platform/physics/physics_world.h"

#include <cassert>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/ray_refine.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_solver.h"

namespace og {

namespace {

struct QueryCallback : btCollisionWorld::ClosestRayResultCallback {
  QueryCallback(const btVector3& from, const btVector3& to, bool triggers)
      : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers && !obj->hasContactResponse()) return false;
    return obj->getUserIndex() != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  bool hitTriggers;
  int childIndex = -1;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), bt_(std::make_unique<BulletParts>()), contacts_(std::make_unique<ContactTracker>(*this)) {
  bt_->world.setGravity(toBt(gravity_));
  // Static colliders get their bounds refreshed only when they move.
  bt_->world.setForceUpdateAllAabbs(false);
  bt_->world.getSolverInfo().m_numIterations = 12;
  // Wheels work before the solver, on the poses and velocities the step starts from.
  bt_->world.setInternalTickCallback(
      [](btDynamicsWorld* w, btScalar dt) {
        auto* self = static_cast<PhysicsWorld*>(w->getWorldUserInfo());
        for (WheelSolver* s : self->stepSolvers_) s->updateAction(w, dt);
      },
      this, true);
}

PhysicsWorld::~PhysicsWorld() {
  // Components leave in their disable steps; anything still here is taken out without touching
  // components, which are gone by now.
  for (int i = bt_->world.getNumConstraints() - 1; i >= 0; --i) bt_->world.removeConstraint(bt_->world.getConstraint(i));
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

void PhysicsWorld::setGravity(Vec3 g) {
  if (!isFinite(g)) {
    if (!gravityRefused_) scene_.log().line("physics", "gravity with NaN or infinity refused");
    gravityRefused_ = true;
    return;
  }
  gravityRefused_ = false;
  gravity_ = g;
  bt_->world.setGravity(toBt(g));
  for (RigidBody* b : bodies_)
    if (b->inWorld_ && b->appliedGravity_) {
      b->body_->setGravity(toBt(g));
      b->body_->activate();
    }
}

// ---- The step ----------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
  if (dt <= 0.f) return;
  lastDt_ = dt;
  sync();
  if (anythingAwake()) bt_->world.stepSimulation(dt, 0, dt);
  ++steps_;
  // Moved triggers were looked at in this step; at rest they keep what they found.
  for (Collider* c : awakeTriggers_) {
    c->triggerAwake_ = false;
    if (c->object_) c->object_->setActivationState(ISLAND_SLEEPING);
  }
  awakeTriggers_.clear();
  writeBack();
  contacts_->collect(bt_->dispatcher);
}

bool PhysicsWorld::anythingAwake() {
  // With every object asleep a Bullet step changes nothing (it only damps and re-predicts
  // bodies standing still): it is left out until a wheel's change, a move or a force wakes one.
  bool awake = false;
  for (WheelSolver* s : stepSolvers_) awake |= !s->asleep();
  if (awake) return true;
  const btCollisionObjectArray& objects = bt_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->isActive()) return true;
  return false;
}

void PhysicsWorld::writeBack() {
  // Parents first, so a body below another keeps its own simulated pose.
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_ || b->appliedKinematic_) continue;
    btRigidBody& body = *b->body_;
    if (!body.isActive() && b->nodeVersion_ == b->node().version()) continue;
    const btTransform& tf = body.getWorldTransform();
    const btQuaternion rot = tf.getRotation();
    if (!finite(tf.getOrigin()) || !finite(rot) || !finite(body.getLinearVelocity()) || !finite(body.getAngularVelocity())) {
      scene_.log().line("physics", "rigid body on " + b->object().path() + " blew up (NaN); reset to its last pose at rest");
      placeBody(*b, false);
      continue;
    }
    // Its parts whose shapes were up to date only ride along: turning an unsheared node leaves
    // their world scale as it was, so the next sync need not read it back.
    rideAlong_.clear();
    if (unshearedScale(b->node()))
      for (Collider* c : b->colliders_)
        if (c->shapeVersion_ == c->node().version()) rideAlong_.push_back(c);
    Quat q = toQuat(rot);
    b->node().setPositionAndRotation(toVec3(tf.getOrigin()) - q * b->scaledCom_, q);
    b->nodeVersion_ = b->node().version();
    for (Collider* c : rideAlong_) c->shapeVersion_ = c->node().version();
  }
}

void PhysicsWorld::afterFixedStep() { contacts_->deliver(); }

bool PhysicsWorld::touching(const Collider& c) const { return contacts_->touching(c); }

// ---- Queries -----------------------------------------------------------------------------

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers) {
  if (!isFinite(origin) || !isFinite(direction) || !std::isfinite(maxDistance) || maxDistance <= 0.f) return false;
  float len = glm::length(direction);
  if (len < 1e-9f) return false;
  syncForQueries();
  Vec3 dir = direction / len;
  btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  QueryCallback cb(from, to, hitTriggers);
  rayTestClosest(bt_->world, from, to, cb);
  if (!cb.hasHit()) return false;
  if (cb.m_collisionObject->getCollisionShape()->isCompound())  // plain boxes came back exact
    refineBoxHit(*cb.m_collisionObject, cb.childIndex, from, to, cb.m_closestHitFraction, cb.m_hitNormalWorld);
  cb.m_hitPointWorld = from.lerp(to, cb.m_closestHitFraction);
  hit.point = toVec3(cb.m_hitPointWorld);
  hit.normal = glm::normalize(toVec3(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.collider = colliderOf(cb.m_collisionObject, cb.childIndex);
  hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
  return true;
}

}  // namespace og
