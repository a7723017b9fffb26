// Bringing Bullet up to date with the colliders: which body each joins, its shape at the node's
// scale, and the standalone objects of static, trigger and self-moving colliders.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {

int depthOf(const Node& n) {
  int d = 0;
  for (const Node* p = n.parent(); p; p = p->parent()) ++d;
  return d;
}

RigidBody* bodyAbove(const Collider& c, const std::vector<RigidBody*>& registered) {
  for (const Node* n = &c.node(); n; n = n->parent())
    for (RigidBody* b : n->object().getComponents<RigidBody>())
      if (std::find(registered.begin(), registered.end(), b) != registered.end()) return b;
  return nullptr;
}

// Shape parameters compared so that a NaN written again is the same refused value, not a new one.
bool sameKey(const Collider::ShapeKey& a, const Collider::ShapeKey& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
  return true;
}

}  // namespace

bool PhysicsWorld::settledStatic(const Collider& c) {
  if (c.fieldsDirty_ || c.owner_ || c.selfMoving() || c.objectInWorld_ != (c.shape_ != nullptr)) return false;
  const uint64_t version = c.node().version();
  return version == c.shapeVersion_ && version == c.nodeVersion_;
}

btTransform colliderWorld(const Collider& c) {
  const Node& n = c.node();
  return toBt(n.rotation(), n.transformPoint(c.center));
}

void PhysicsWorld::assignColliders() {
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](RigidBody* x, RigidBody* y) { return depthOf(x->node()) < depthOf(y->node()); });
  std::unordered_map<RigidBody*, std::vector<Collider*>> lists;
  for (Collider* c : colliders_) {
    c->fieldsDirty_ = true;  // a collider that changed body is looked at again in full
    RigidBody* owner = bodyAbove(*c, bodies_);
    bool compound = owner && !c->isTrigger && !c->staticOnly() && !c->selfMoving();
    if (owner && c->staticOnly() && !c->refusedLogged_ && !owner->isKinematic) {
      scene_.log().line("physics", "mesh collider on " + c->object().path() +
                                       " is static only; it follows its node and does not move the body");
      c->refusedLogged_ = true;
    }
    if (compound) {
      removeStandalone(*c);
      lists[owner].push_back(c);
    }
    c->owner_ = owner;
    c->inCompound_ = compound;
  }
  for (RigidBody* b : bodies_) {
    auto& now = lists[b];
    if (now != b->colliders_) {
      b->colliders_ = now;
      b->shapeDirty_ = true;
    }
  }
}

bool PhysicsWorld::refreshShape(Collider& c) {
  if (c.center == c.keyCenter_) {
    // The centre last taken, which was usable: nothing to check or refuse.
  } else if (!isFinite(c.center)) {
    // Refused: the last usable centre stays, and a centre written bad every frame is told once.
    if (!c.centerRefused_) scene_.log().line("physics", "collider on " + c.object().path() + ": centre with NaN or infinity refused");
    c.centerRefused_ = true;
    c.center = c.keyCenter_;
  } else if (c.center != c.keyCenter_) {
    c.centerRefused_ = false;
  }
  // An unmoved node keeps its scale: only the fields need comparing.
  const uint64_t version = c.node().version();
  if (version == c.shapeVersion_ && sameKey(c.key_, c.shapeKey()) && c.keyTrigger_ == c.isTrigger && c.keyCenter_ == c.center &&
      (c.shape_ || c.refusedLogged_))
    return false;
  if (!isFinite(c.node().position())) return false;  // keeps its shape until the pose is usable
  c.shapeVersion_ = version;
  Vec3 scale = c.node().lossyScale();
  // Scale read back from a turning node wobbles in the last bits; only real changes count.
  if (glm::all(glm::lessThanEqual(glm::abs(scale - c.keyScale_), Vec3(1e-4f) * glm::abs(c.keyScale_)))) scale = c.keyScale_;
  Collider::ShapeKey key = c.shapeKey();
  bool hadShape = c.shape_ != nullptr;
  if (c.keyScale_ == scale && sameKey(c.key_, key) && c.keyTrigger_ == c.isTrigger && c.keyCenter_ == c.center &&
      (hadShape || c.refusedLogged_))
    return false;
  bool sizesChanged = !sameKey(c.key_, key) || c.keyScale_ != scale;
  if (c.keyCenter_ != c.center) c.nodeVersion_ = 0;  // re-placed below
  c.key_ = key;
  c.keyScale_ = scale;
  c.keyCenter_ = c.center;
  if (c.keyTrigger_ != c.isTrigger) structureDirty_ = true;
  c.keyTrigger_ = c.isTrigger;
  if (!sizesChanged && hadShape) return true;  // only the centre or trigger flag moved
  Result<std::unique_ptr<btCollisionShape>> shape =
      isFinite(scale) && isFinite(c.center) ? c.makeShape(scale) : Error{"has a NaN size or centre"};
  if (!shape) {
    scene_.log().line("physics", c.typeName() + (c.typeName().empty() ? "collider" : "") + " on " + c.object().path() +
                                     " refused: " + shape.error() + (hadShape ? "; it keeps its last shape" : ""));
    c.refusedLogged_ = true;
    return !hadShape;
  }
  if (c.shape_) bt_->retired.push_back(std::move(c.shape_));
  c.refusedLogged_ = false;
  c.shape_ = std::move(*shape);
  return true;
}

void PhysicsWorld::removeStandalone(Collider& c) {
  if (c.object_ && c.objectInWorld_) {
    bt_->world.removeCollisionObject(c.object_.get());
    if (c.object_->isStaticObject() && c.object_->hasContactResponse()) ++staticChanges_;
  }
  c.objectInWorld_ = false;
  c.object_.reset();
}

void PhysicsWorld::syncStandalone(Collider& c) {
  if (c.inCompound_) return;
  if (!c.shape_) {
    removeStandalone(c);
    return;
  }
  bool fresh = false;
  if (!c.object_ || c.object_->getCollisionShape() != c.shape_.get()) {
    removeStandalone(c);
    c.object_ = std::make_unique<btCollisionObject>();
    c.object_->setUserIndex(kColliderObject);
    c.object_->setUserPointer(&c);
    c.object_->setCollisionShape(c.shape_.get());
    fresh = true;
  }
  int flags = 0, grp = group::Static, mask = group::Dynamic | group::Trigger;
  if (c.selfMoving()) {
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    grp = group::Character;
    mask = group::Dynamic | group::Trigger;
  } else if (c.isTrigger) {
    flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    grp = group::Trigger;
    mask = group::Dynamic | group::Kinematic | group::Character | (c.owner_ ? group::Static : 0);
  } else {
    flags = btCollisionObject::CF_STATIC_OBJECT;
  }
  bool regroup = c.objectInWorld_ && c.object_->getBroadphaseHandle() &&
                 (c.object_->getBroadphaseHandle()->m_collisionFilterGroup != grp ||
                  c.object_->getBroadphaseHandle()->m_collisionFilterMask != mask);
  if (regroup) {
    bt_->world.removeCollisionObject(c.object_.get());
    c.objectInWorld_ = false;
  }
  if (fresh || !c.objectInWorld_ || c.nodeVersion_ != c.node().version()) {
    Vec3 p = c.node().position();
    if (!isFinite(p) || !isFinite(c.node().rotation())) {
      if (!c.refusedLogged_) scene_.log().line("physics", "collider on " + c.object().path() + " has a NaN pose; it stays where it was");
      c.refusedLogged_ = true;
    } else {
      c.object_->setWorldTransform(colliderWorld(c));
    }
    c.nodeVersion_ = c.node().version();
    if (c.objectInWorld_) bt_->world.updateSingleAabb(c.object_.get());
    if (flags == btCollisionObject::CF_STATIC_OBJECT) ++staticChanges_;
    // Bullet skips pairs whose sides are both at rest and keeps their old points; a trigger
    // carried away from a sleeping body must be looked at again, or it never sees it leave.
    if (c.isTrigger && c.owner_ && !c.selfMoving() && !c.triggerAwake_) {
      c.triggerAwake_ = true;
      awakeTriggers_.push_back(&c);
    }
  }
  if (!c.objectInWorld_) {
    c.object_->setCollisionFlags(flags);
    c.object_->setActivationState(c.selfMoving() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bt_->world.addCollisionObject(c.object_.get(), grp, mask);
    c.objectInWorld_ = true;
  }
  if (c.triggerAwake_) c.object_->setActivationState(ACTIVE_TAG);
}

}  // namespace og
