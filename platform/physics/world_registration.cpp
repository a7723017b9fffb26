// The physics world's registration: components join and leave, and Bullet objects are mapped
// back to the colliders they stand for.
#include <algorithm>

#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_solver.h"

namespace og {

// The body is only registered here, not yet put into Bullet's world, and adding it twice does
// nothing. Its Bullet body outlives remove(), so a component that comes back reuses it.
void PhysicsWorld::add(RigidBody& b) {
  if (std::find(bodies_.begin(), bodies_.end(), &b) != bodies_.end()) return;
  b.world_ = this;
  if (!b.body_) {
    b.empty_ = std::make_unique<btEmptyShape>();
    b.motion_ = std::make_unique<btDefaultMotionState>();
    // The mass must not be zero: Bullet would mark the new body as static.
    btRigidBody::btRigidBodyConstructionInfo info(1.f, b.motion_.get(), b.empty_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserIndex(kBodyObject);
    b.body_->setUserPointer(&b);
  }
  b.shapeDirty_ = true;
  b.appliedDrag_ = -1.f;  // settings are applied afresh
  // A reused Bullet body would otherwise carry on with the speed it had when it was removed.
  b.body_->setLinearVelocity(btVector3(0, 0, 0));
  b.body_->setAngularVelocity(btVector3(0, 0, 0));
  bodies_.push_back(&b);
  structureDirty_ = true;
  wheelsDirty_ = true;
}

void PhysicsWorld::remove(RigidBody& b) {
  auto it = std::find(bodies_.begin(), bodies_.end(), &b);
  if (it == bodies_.end()) return;
  // Constraints refer to the Bullet body, so they go before it leaves the world; dropJoint() also
  // wakes the partner at the other end.
  dropJointsOf(b);
  if (auto s = solvers_.find(&b); s != solvers_.end()) {
    for (PhysicsWheel* w : s->second->wheels) w->body_ = nullptr;
    // stepSolvers_ holds plain pointers to solvers that solvers_ owns, so this entry goes before
    // the solver is destroyed.
    std::erase(stepSolvers_, s->second.get());
    solvers_.erase(s);
  }
  if (b.inWorld_) bt_->world.removeRigidBody(b.body_.get());
  b.inWorld_ = false;
  for (Collider* c : b.colliders_) {
    c->owner_ = nullptr;
    c->inCompound_ = false;
  }
  // Triggers, static-only and self-moving colliders have an owner but are not in its colliders_,
  // so they need this second pass.
  for (Collider* c : colliders_)
    if (c->owner_ == &b) c->owner_ = nullptr;
  b.colliders_.clear();
  if (b.compound_) bt_->retired.push_back(std::move(b.compound_));
  // The body must not keep pointing at the compound just retired.
  b.body_->setCollisionShape(b.empty_.get());
  b.directShape_ = false;
  bodies_.erase(it);
  b.world_ = nullptr;
  structureDirty_ = true;
  wheelsDirty_ = true;
}

void PhysicsWorld::add(Collider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
  c.world_ = this;
  c.shape_.reset();
  c.fieldsDirty_ = true;
  colliders_.push_back(&c);
  structureDirty_ = true;
}

void PhysicsWorld::remove(Collider& c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &c);
  if (it == colliders_.end()) return;
  contacts_->forget(c);
  removeStandalone(c);
  if (c.triggerAwake_) std::erase(awakeTriggers_, &c);
  c.triggerAwake_ = false;
  if (c.owner_ && c.inCompound_) {
    std::erase(c.owner_->colliders_, &c);
    // The list has already lost the collider, so assignColliders() would find it unchanged and not
    // set this.
    c.owner_->shapeDirty_ = true;
  }
  c.owner_ = nullptr;
  c.inCompound_ = false;
  // The shape may still sit in a compound until the next sync rebuilds it.
  if (c.shape_) bt_->retired.push_back(std::move(c.shape_));
  colliders_.erase(it);
  c.world_ = nullptr;
  structureDirty_ = true;
}

void PhysicsWorld::add(PhysicsWheel& w) {
  if (std::find(wheels_.begin(), wheels_.end(), &w) != wheels_.end()) return;
  w.world_ = this;
  wheels_.push_back(&w);
  wheelsDirty_ = true;
}

// A solver left without wheels stays until attachWheels() drops it.
void PhysicsWorld::remove(PhysicsWheel& w) {
  std::erase(wheels_, &w);
  for (auto& [body, solver] : solvers_) std::erase(solver->wheels, &w);
  w.world_ = nullptr;
  w.body_ = nullptr;
  w.grounded_ = false;
  wheelsDirty_ = true;
}

// No constraint is made here: syncJoint() makes it once the bodies it needs are in the world.
void PhysicsWorld::add(PhysicsJoint& j) {
  if (std::find(joints_.begin(), joints_.end(), &j) != joints_.end()) return;
  j.world_ = this;
  joints_.push_back(&j);
}

void PhysicsWorld::remove(PhysicsJoint& j) {
  dropJoint(j);
  std::erase(joints_, &j);
  j.world_ = nullptr;
}

// The user index tells which type the user pointer holds, so it is checked before the cast. With
// three colliders in a compound, child 2 gives colliders_[2], while 3 or -1 gives null; a lone
// collider is returned whatever the index.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* obj, int childIndex) const {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kColliderObject) return static_cast<Collider*>(obj->getUserPointer());
  if (obj->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<RigidBody*>(obj->getUserPointer());
  if (b->colliders_.empty()) return nullptr;
  if (b->directShape_ || b->colliders_.size() == 1) return b->colliders_[0];
  if (childIndex >= 0 && size_t(childIndex) < b->colliders_.size()) return b->colliders_[size_t(childIndex)];
  return nullptr;
}
}  // namespace og
