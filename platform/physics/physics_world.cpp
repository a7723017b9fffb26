#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/ray_refine.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_solver.h"

namespace og {

struct BulletParts {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed after the next sync
};

constexpr size_t kNoPair = ~size_t(0);

// What a Bullet object's user index says it stands for.
enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

// Broadphase groups: static colliders never pair with static colliders or kinematic bodies, and
// triggers never pair with triggers; a trigger without a body ignores static colliders.
namespace group {
constexpr int Dynamic = btBroadphaseProxy::DefaultFilter;
constexpr int Static = btBroadphaseProxy::StaticFilter;
constexpr int Kinematic = btBroadphaseProxy::KinematicFilter;
constexpr int Character = btBroadphaseProxy::CharacterFilter;
constexpr int Trigger = btBroadphaseProxy::SensorTrigger;
constexpr int All = Dynamic | Static | Kinematic | Character | Trigger;
}  // namespace group

struct PhysicsWorld::Pair {
  Ref<Collider> a, b;
  bool trigger = false;
  bool seen = false;
  bool fresh = true;
  bool asleep = false;  // both sides at rest: no stay notifications, as resting bodies stay quiet
  std::vector<ContactPoint> contacts;  // normals from b toward a
  Vec3 relativeVelocity{0.f};          // b relative to a
};

struct PhysicsWorld::Event {
  enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit } kind;
  Ref<Collider> a, b;
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0.f};
};

namespace {

bool finite(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  btQuaternion q = t.getRotation();
  return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
         std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}
bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool finite(const btQuaternion& q) {
  return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

uint64_t pairKey(const Collider* a, const Collider* b) {
  // Pointers of live components are unique; the order makes (a, b) and (b, a) one pair.
  auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  if (x > y) std::swap(x, y);
  return (uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ uint64_t(y);
}

// The node's world matrix is translation, rotation and an axis scale: no parent above it
// scales unevenly.
bool unshearedScale(const Node& n) {
  for (const Node* p = n.parent(); p; p = p->parent()) {
    Vec3 s = p->localScale();
    if (s.x != s.y || s.y != s.z) return false;
  }
  return true;
}

int depthOf(const Node& n) {
  int d = 0;
  for (const Node* p = n.parent(); p; p = p->parent()) ++d;
  return d;
}

// Pose of a collider's shape in world space: the node's pose moved to the collider's centre.
btTransform colliderWorld(const Collider& c) {
  const Node& n = c.node();
  return toBt(n.rotation(), n.transformPoint(c.center));
}

RigidBody* bodyAbove(const Collider& c, const std::vector<RigidBody*>& registered) {
  for (const Node* n = &c.node(); n; n = n->parent())
    for (RigidBody* b : n->object().getComponents<RigidBody>())
      if (std::find(registered.begin(), registered.end(), b) != registered.end()) return b;
  return nullptr;
}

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

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), bt_(std::make_unique<BulletParts>()) {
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
    scene_.log().line("physics", "gravity with NaN refused");
    return;
  }
  gravity_ = g;
  bt_->world.setGravity(toBt(g));
  for (RigidBody* b : bodies_)
    if (b->inWorld_ && b->appliedGravity_) b->body_->setGravity(toBt(g));
}

// ---- Registration ------------------------------------------------------------------------

void PhysicsWorld::add(RigidBody& b) {
  if (std::find(bodies_.begin(), bodies_.end(), &b) != bodies_.end()) return;
  b.world_ = this;
  if (!b.body_) {
    b.empty_ = std::make_unique<btEmptyShape>();
    b.motion_ = std::make_unique<btDefaultMotionState>();
    btRigidBody::btRigidBodyConstructionInfo info(1.f, b.motion_.get(), b.empty_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserIndex(kBodyObject);
    b.body_->setUserPointer(&b);
  }
  b.shapeDirty_ = true;
  b.appliedDrag_ = -1.f;  // settings are applied afresh
  b.body_->setLinearVelocity(btVector3(0, 0, 0));
  b.body_->setAngularVelocity(btVector3(0, 0, 0));
  bodies_.push_back(&b);
  structureDirty_ = true;
  wheelsDirty_ = true;
}

void PhysicsWorld::remove(RigidBody& b) {
  auto it = std::find(bodies_.begin(), bodies_.end(), &b);
  if (it == bodies_.end()) return;
  dropJointsOf(b);
  if (auto s = solvers_.find(&b); s != solvers_.end()) {
    for (PhysicsWheel* w : s->second->wheels) w->body_ = nullptr;
    std::erase(stepSolvers_, s->second.get());
    solvers_.erase(s);
  }
  if (b.inWorld_) bt_->world.removeRigidBody(b.body_.get());
  b.inWorld_ = false;
  for (Collider* c : b.colliders_) {
    c->owner_ = nullptr;
    c->inCompound_ = false;
  }
  for (Collider* c : colliders_)
    if (c->owner_ == &b) c->owner_ = nullptr;
  b.colliders_.clear();
  if (b.compound_) bt_->retired.push_back(std::move(b.compound_));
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
  colliders_.push_back(&c);
  structureDirty_ = true;
}

void PhysicsWorld::remove(Collider& c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &c);
  if (it == colliders_.end()) return;
  pairEnded(c);
  removeStandalone(c);
  if (c.owner_ && c.inCompound_) {
    std::erase(c.owner_->colliders_, &c);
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

void PhysicsWorld::remove(PhysicsWheel& w) {
  std::erase(wheels_, &w);
  for (auto& [body, solver] : solvers_) std::erase(solver->wheels, &w);
  w.world_ = nullptr;
  w.body_ = nullptr;
  w.grounded_ = false;
  wheelsDirty_ = true;
}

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

bool PhysicsWorld::singleShape(const btCollisionObject* obj) {
  if (obj->getUserIndex() != kBodyObject) return true;
  auto* b = static_cast<const RigidBody*>(obj->getUserPointer());
  return b->directShape_ || b->colliders_.size() <= 1;
}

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

// ---- Bringing Bullet up to date ------------------------------------------------------------

btTransform PhysicsWorld::nodeToBody(RigidBody& b) const {
  const Node& n = b.node();
  Vec3 s = n.lossyScale();
  b.nodeScale_ = s;
  b.scaledCom_ = b.appliedCom_ * s;
  Quat q = n.rotation();
  return toBt(q, n.position() + q * b.scaledCom_);
}

void PhysicsWorld::assignColliders() {
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](RigidBody* x, RigidBody* y) { return depthOf(x->node()) < depthOf(y->node()); });
  std::unordered_map<RigidBody*, std::vector<Collider*>> lists;
  for (Collider* c : colliders_) {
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
  // An unmoved node keeps its scale: only the fields need comparing.
  const uint64_t version = c.node().version();
  if (version == c.shapeVersion_ && c.key_ == c.shapeKey() && c.keyTrigger_ == c.isTrigger && c.keyCenter_ == c.center &&
      (c.shape_ || c.refusedLogged_))
    return false;
  if (!isFinite(c.node().position())) return false;  // keeps its shape until the pose is usable
  c.shapeVersion_ = version;
  Vec3 scale = c.node().lossyScale();
  // Scale read back from a turning node wobbles in the last bits; only real changes count.
  if (glm::all(glm::lessThanEqual(glm::abs(scale - c.keyScale_), Vec3(1e-4f) * glm::abs(c.keyScale_)))) scale = c.keyScale_;
  Collider::ShapeKey key = c.shapeKey();
  bool hadShape = c.shape_ != nullptr;
  if (c.keyScale_ == scale && c.key_ == key && c.keyTrigger_ == c.isTrigger && c.keyCenter_ == c.center &&
      (hadShape || c.refusedLogged_))
    return false;
  bool sizesChanged = c.key_ != key || c.keyScale_ != scale;
  if (c.keyCenter_ != c.center) c.nodeVersion_ = 0;  // re-placed below
  c.key_ = key;
  c.keyScale_ = scale;
  c.keyCenter_ = c.center;
  if (c.keyTrigger_ != c.isTrigger) structureDirty_ = true;
  c.keyTrigger_ = c.isTrigger;
  if (!sizesChanged && hadShape) return true;  // only the centre or trigger flag moved
  std::string error;
  std::unique_ptr<btCollisionShape> shape;
  if (isFinite(scale) && isFinite(c.center)) shape = c.makeShape(scale, error);
  else error = "has a NaN size or centre";
  if (c.shape_) bt_->retired.push_back(std::move(c.shape_));
  if (!shape) {
    scene_.log().line("physics", c.typeName() + (c.typeName().empty() ? "collider" : "") + " on " + c.object().path() +
                                     " refused: " + error);
    c.refusedLogged_ = true;
    return true;
  }
  c.refusedLogged_ = false;
  c.shape_ = std::move(shape);
  return true;
}

void PhysicsWorld::removeStandalone(Collider& c) {
  if (c.object_ && c.objectInWorld_) bt_->world.removeCollisionObject(c.object_.get());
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
    // Bullet skips pairs whose sides are both at rest and keeps their old points; a trigger
    // carried away from a sleeping body must be looked at again, or it never sees it leave.
    if (c.isTrigger && c.owner_ && !c.selfMoving()) c.triggerAwake_ = true;
  }
  if (!c.objectInWorld_) {
    c.object_->setCollisionFlags(flags);
    c.object_->setActivationState(c.selfMoving() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bt_->world.addCollisionObject(c.object_.get(), grp, mask);
    c.objectInWorld_ = true;
  }
  if (c.triggerAwake_) c.object_->setActivationState(ACTIVE_TAG);
}

void PhysicsWorld::applyBodySettings(RigidBody& b, float dt) {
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
      scene_.log().line("physics", "rigid body on " + b.object().path() + ": NaN centre of mass refused");
      b.centerOfMass = b.appliedCom_;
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
  if (b.appliedKinematic_)
    bt_->world.addRigidBody(&body, group::Kinematic, group::Dynamic | group::Trigger);
  else
    bt_->world.addRigidBody(&body, group::Dynamic, group::All);
  if (!b.appliedGravity_) body.setGravity(btVector3(0, 0, 0));
  // Bullet files a massless body as asleep; a kinematic one must stay awake to follow its node.
  if (b.appliedKinematic_) body.forceActivationState(DISABLE_DEACTIVATION);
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
    scene_.log().line("physics", "node of " + b.object().path() + " was given a NaN pose; put back at its body");
    btTransform cur = body.getWorldTransform();
    Quat q = toQuat(cur.getRotation());
    b.node().setPositionAndRotation(toVec3(cur.getOrigin()) - q * b.scaledCom_, q);
    b.nodeVersion_ = b.node().version();
    return;
  }
  if (b.appliedKinematic_) {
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
  }
}

void PhysicsWorld::sync() {
  // A NaN written into a body's node is repaired from the body before anything reads it.
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_ || b->nodeVersion_ == b->node().version()) continue;
    const Node& n = b->node();
    if (isFinite(n.position()) && isFinite(n.rotation())) continue;
    scene_.log().line("physics", "node of " + b->object().path() + " was given a NaN pose; put back at its body");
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
  for (Collider* c : colliders_)
    if (refreshShape(*c) && c->inCompound_ && c->owner_) c->owner_->shapeDirty_ = true;
  if (structureDirty_) {  // a trigger flag changed
    structureDirty_ = false;
    assignColliders();
  }
  for (RigidBody* b : bodies_) {
    applyBodySettings(*b, lastDt_);
    if (b->shapeDirty_) {
      rebuildBody(*b);
      continue;
    }
    if (!b->inWorld_) continue;
    if (b->nodeVersion_ != b->node().version()) placeBody(*b, true);
    updateCompoundChildren(*b);
  }
  for (Collider* c : colliders_) syncStandalone(*c);
  for (PhysicsJoint* j : joints_) syncJoint(*j);
  if (wheelsDirty_) attachWheels();
  for (auto& [body, solver] : solvers_) {
    if (!body->inWorld_) continue;
    // A wheel right below its body is mounted by its local pose alone, which needs no world
    // matrices; that holds while the body's node carries no shear from its parents.
    const Node& bodyNode = body->node();
    const bool local = !body->appliedKinematic_ && unshearedScale(bodyNode);
    btTransform inv;
    Quat invQ;
    bool haveInv = false;
    for (PhysicsWheel* w : solver->wheels) {
      const Node& n = w->node();
      if (local && n.parent() == &bodyNode) {
        w->mountPoint_ = body->nodeScale_ * (n.localPosition() + n.localRotation() * (n.localScale() * w->center)) - body->scaledCom_;
        w->mountRotation_ = n.localRotation();
        continue;
      }
      if (!haveInv) {
        inv = body->body_->getWorldTransform().inverse();
        invQ = toQuat(inv.getRotation());
        haveInv = true;
      }
      w->mountPoint_ = toVec3(inv * toBt(n.transformPoint(w->center)));
      w->mountRotation_ = invQ * n.rotation();
    }
  }
  bt_->retired.clear();
}

// ---- Joints ------------------------------------------------------------------------------

void PhysicsWorld::dropJoint(PhysicsJoint& j) {
  if (!j.constraint_) return;
  bt_->world.removeConstraint(j.constraint_.get());
  // Whatever hung on the joint must not stay asleep in mid-air.
  for (RigidBody* b : {j.madeOwn_, j.madeOther_})
    if (b && b->body_) b->body_->activate(true);
  j.constraint_.reset();
  j.madeOwn_ = j.madeOther_ = nullptr;
}

void PhysicsWorld::dropJointsOf(RigidBody& b) {
  for (PhysicsJoint* j : joints_)
    if (j->madeOwn_ == &b || j->madeOther_ == &b) dropJoint(*j);
}

void PhysicsWorld::syncJoint(PhysicsJoint& j) {
  RigidBody* own = j.object().getComponent<RigidBody>();
  bool ownReady = own && own->world_ == this && own->inWorld_;
  if (!own) {
    if (!j.noBodyLogged_) scene_.log().line("physics", "joint on " + j.object().path() + " needs a rigid body on its object; it does nothing");
    j.noBodyLogged_ = true;
  }
  RigidBody* other = j.connectedBody.get();
  if (j.madeWithBody_ && !other) {
    // The connected body was destroyed: the joint lets go instead of pinning to the world.
    if (!j.lostLogged_) scene_.log().line("physics", "joint on " + j.object().path() + " lost its connected body; it is off until another is set");
    j.lostLogged_ = true;
    dropJoint(j);
    return;
  }
  bool otherReady = !other || (other->world_ == this && other->inWorld_);
  if (other == own) otherReady = false;
  if (!ownReady || !otherReady) {
    dropJoint(j);
    return;
  }
  if (j.constraint_ && (j.madeOwn_ != own || j.madeOther_ != other)) dropJoint(j);
  if (!j.constraint_) {
    j.constraint_ = j.make(*own, other);
    if (!j.constraint_) return;
    j.madeOwn_ = own;
    j.madeOther_ = other;
    j.madeWithBody_ = other != nullptr;
    j.lostLogged_ = false;
    j.refresh(*j.constraint_);
    bt_->world.addConstraint(j.constraint_.get(), true);
    own->body_->activate(true);
    if (other) other->body_->activate(true);
    return;
  }
  j.refresh(*j.constraint_);
}

// ---- Wheels ------------------------------------------------------------------------------

void PhysicsWorld::attachWheels() {
  wheelsDirty_ = false;
  for (auto& [body, solver] : solvers_) solver->wheels.clear();
  for (PhysicsWheel* w : wheels_) {
    RigidBody* b = nullptr;
    for (const Node* n = &w->node(); n && !b; n = n->parent())
      for (RigidBody* r : n->object().getComponents<RigidBody>())
        if (r->world_ == this) {
          b = r;
          break;
        }
    w->body_ = b;
    if (!b) {
      if (!w->badLogged_) scene_.log().line("physics", "wheel on " + w->object().path() + " has no rigid body above it; it does nothing");
      w->badLogged_ = true;
      w->grounded_ = false;
      continue;
    }
    auto& s = solvers_[b];
    if (!s) s = std::make_unique<WheelSolver>(*this, *b);
    s->wheels.push_back(w);
  }
  for (auto it = solvers_.begin(); it != solvers_.end();) {
    WheelSolver& s = *it->second;
    RigidBody& b = *it->first;
    bool want = !s.wheels.empty() && b.inWorld_;
    if (want) b.body_->forceActivationState(DISABLE_DEACTIVATION);  // its wheels keep working on it
    s.inWorld = want;
    if (s.wheels.empty()) it = solvers_.erase(it);
    else ++it;
  }
  // Body order keeps runs repeatable.
  stepSolvers_.clear();
  for (RigidBody* b : bodies_)
    if (auto it = solvers_.find(b); it != solvers_.end() && it->second->inWorld) stepSolvers_.push_back(it->second.get());
}

// ---- The step ----------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
  if (dt <= 0.f) return;
  lastDt_ = dt;
  sync();
  for (RigidBody* b : bodies_) {
    b->stepStartVelocity_ = toVec3(b->body_->getLinearVelocity());
    b->stepStartSpin_ = toVec3(b->body_->getAngularVelocity());
  }
  bt_->world.stepSimulation(dt, 0, dt);
  ++steps_;
  // Moved triggers were looked at in this step; at rest they keep what they found.
  for (Collider* c : colliders_)
    if (c->triggerAwake_) {
      c->triggerAwake_ = false;
      if (c->object_) c->object_->setActivationState(ISLAND_SLEEPING);
    }
  writeBack();
  collectContacts();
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
    Quat q = toQuat(rot);
    b->node().setPositionAndRotation(toVec3(tf.getOrigin()) - q * b->scaledCom_, q);
    b->nodeVersion_ = b->node().version();
  }
}

void PhysicsWorld::collectContacts() {
  for (Pair& p : pairs_) {
    p.seen = false;
    p.contacts.clear();
  }
  btDispatcher& d = bt_->dispatcher;
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    bool trig = !oa->hasContactResponse() || !ob->hasContactResponse();
    // Two resting single shapes already in contact: still touching is all there is to learn.
    if (!oa->isActive() && !ob->isActive() && singleShape(oa) && singleShape(ob)) {
      Collider* ca = colliderOf(oa, -1);
      Collider* cb = colliderOf(ob, -1);
      auto it = ca && cb && ca != cb ? pairIndex_.find(pairKey(ca, cb)) : pairIndex_.end();
      if (it != pairIndex_.end() && !pairs_[it->second].fresh) {
        Pair& pair = pairs_[it->second];
        float limit = trig ? 0.f : m->getContactBreakingThreshold();
        for (int k = 0; k < np && !pair.seen; ++k)
          if (m->getContactPoint(k).getDistance() <= limit) pair.seen = pair.asleep = true;
        continue;
      }
    }
    // Points of one manifold nearly always join the same two colliders: looked up once per run.
    Collider* lastA = nullptr;
    Collider* lastB = nullptr;
    size_t pairAt = kNoPair;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      Collider* ca = colliderOf(oa, pt.m_index0);
      Collider* cb = colliderOf(ob, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      // A body's trigger overlaps the body's own parts by design: that is not an arrival.
      if (ca->owner_ && ca->owner_ == cb->owner_) continue;
      if (ca != lastA || cb != lastB) {
        lastA = ca;
        lastB = cb;
        auto it = pairIndex_.find(pairKey(ca, cb));
        pairAt = it == pairIndex_.end() ? kNoPair : it->second;
      }
      Pair* pair = pairAt == kNoPair ? nullptr : &pairs_[pairAt];
      // A resting pair already seen this step reports nothing more: its points are not needed.
      if (pair && pair->seen && pair->asleep && !pair->fresh) continue;
      float dist = pt.getDistance();
      // Triggers report overlap; contacts start at touching and last while Bullet keeps the
      // point, so a resting body does not flicker in and out of contact.
      float limit = trig ? 0.f : (pair ? m->getContactBreakingThreshold() : 0.005f);
      if (dist > limit) continue;
      if (!pair) {
        pairAt = pairs_.size();
        pairIndex_[pairKey(ca, cb)] = pairAt;
        Pair fresh;
        fresh.a = Ref<Collider>(ca);
        fresh.b = Ref<Collider>(cb);
        fresh.trigger = trig;
        pairs_.push_back(std::move(fresh));
        pair = &pairs_.back();
      }
      bool flip = pair->a.get() != ca;
      if (!pair->seen) {
        pair->seen = true;
        pair->asleep = !oa->isActive() && !ob->isActive();
        // Velocities from before the step: the solver has already taken the impact out.
        auto vel = [](const btCollisionObject* o, Vec3 at) {
          if (o->getUserIndex() != kBodyObject) return Vec3(0.f);
          auto* rb = static_cast<const RigidBody*>(o->getUserPointer());
          return rb->stepStartVelocity_ + glm::cross(rb->stepStartSpin_, at - toVec3(rb->body_->getCenterOfMassPosition()));
        };
        Vec3 at = toVec3(pt.getPositionWorldOnB());
        Vec3 rel = vel(ob, at) - vel(oa, at);
        pair->relativeVelocity = flip ? -rel : rel;
      }
      if (!trig && pair->contacts.size() < 8) {
        Vec3 nrm = toVec3(pt.m_normalWorldOnB);
        pair->contacts.push_back({toVec3(pt.getPositionWorldOnB()), flip ? -nrm : nrm, dist});
      }
    }
  }
  // Enter, stay and exit events in pair order; pairs not seen this step end.
  size_t keep = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (!p.a || !p.b) continue;  // a side is gone: dropped quietly
    if (p.seen && p.asleep && !p.fresh) {
      if (keep != i) pairs_[keep] = std::move(pairs_[i]);
      ++keep;
      continue;
    }
    Event& e = events_.emplace_back();
    e.a = p.a;
    e.b = p.b;
    e.relativeVelocity = p.relativeVelocity;
    if (p.seen) {
      e.kind = p.trigger ? (p.fresh ? Event::TriggerEnter : Event::TriggerStay)
                         : (p.fresh ? Event::CollisionEnter : Event::CollisionStay);
      e.contacts = std::move(p.contacts);
      p.contacts.clear();
      p.fresh = false;
      if (keep != i) pairs_[keep] = std::move(pairs_[i]);
      ++keep;
    } else {
      e.kind = p.trigger ? Event::TriggerExit : Event::CollisionExit;
    }
  }
  if (keep == pairs_.size()) return;  // nothing ended: the index still holds
  pairs_.resize(keep);
  pairIndex_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_[pairKey(pairs_[i].a.get(), pairs_[i].b.get())] = i;
}

void PhysicsWorld::pairEnded(Collider& c) {
  bool any = false;
  for (Pair& p : pairs_) {
    if (p.a.get() != &c && p.b.get() != &c) continue;
    Event e;
    e.kind = p.trigger ? Event::TriggerExit : Event::CollisionExit;
    e.a = p.a;
    e.b = p.b;
    events_.push_back(std::move(e));
    p.a.reset();  // dropped below
    any = true;
  }
  if (!any) return;
  std::erase_if(pairs_, [](const Pair& p) { return !p.a; });
  pairIndex_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_[pairKey(pairs_[i].a.get(), pairs_[i].b.get())] = i;
}

void PhysicsWorld::afterFixedStep() {
  // Events raised while delivering (a collider disabled by a notification) wait for the next step.
  delivering_.swap(events_);
  for (const Event& e : delivering_) deliver(e);
  delivering_.clear();
}

void PhysicsWorld::deliver(const Event& e) {
  bool exit = e.kind == Event::TriggerExit || e.kind == Event::CollisionExit;
  bool isCollision = e.kind >= Event::CollisionEnter;
  Collision col;
  if (isCollision) col.contacts = e.contacts;
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? e.a.get() : e.b.get();
    Collider* other = side == 0 ? e.b.get() : e.a.get();
    if (!self || !other) return;
    // Enter and stay need both colliders still in play; an exit only needs them alive.
    if (!exit && (!self->isActiveAndEnabled() || !other->isActiveAndEnabled())) return;
    if (isCollision) {
      col.collider = other;
      col.object = &other->object();
      col.rigidbody = other->attachedRigidbody();
      col.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
      if (side == 1)
        for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
    }
    SceneObject* targets[2] = {&self->object(), nullptr};
    if (RigidBody* b = self->attachedRigidbody(); b && &b->object() != targets[0]) targets[1] = &b->object();
    for (SceneObject* obj : targets) {
      if (!obj) continue;
      // Index loop: a notification may add components.
      for (size_t i = 0; i < obj->components().size(); ++i) {
        if (obj->destroyed() || !obj->activeInHierarchy()) break;
        Component* comp = obj->components()[i].get();
        if (!comp->isActiveAndEnabled()) continue;
        if (!exit && (!other->isActiveAndEnabled())) break;
        switch (e.kind) {
          case Event::TriggerEnter: comp->onTriggerEnter(*other); break;
          case Event::TriggerStay: comp->onTriggerStay(*other); break;
          case Event::TriggerExit: comp->onTriggerExit(*other); break;
          case Event::CollisionEnter: comp->onCollisionEnter(col); break;
          case Event::CollisionStay: comp->onCollisionStay(col); break;
          case Event::CollisionExit: comp->onCollisionExit(col); break;
        }
        if (!e.a || !e.b) return;  // a collider was destroyed by the notification
      }
    }
  }
}

// ---- Queries -----------------------------------------------------------------------------

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers) {
  if (!isFinite(origin) || !isFinite(direction) || !std::isfinite(maxDistance) || maxDistance <= 0.f) return false;
  float len = glm::length(direction);
  if (len < 1e-9f) return false;
  sync();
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
