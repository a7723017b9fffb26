#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, Vec3 dir, const Collider* self)
      : ClosestConvexResultCallback(from, to), dir_(toBt(dir)), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!obj->hasContactResponse() || obj->getUserIndex() == 0) return false;
    return obj->getUserPointer() != self_;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we are already leaving do not stop us, so a mover touching a wall is never stuck.
    if (n.dot(dir_) >= 0.f) return 1.f;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }
  btVector3 dir_;
  const Collider* self_;
};

}  // namespace

Result<std::unique_ptr<btCollisionShape>> CharacterMover::makeShape(Vec3 scale) const {
  if (!(radius > 0.f) || !std::isfinite(radius) || !std::isfinite(height)) {
    return Error{"character radius must be positive"};
  }
  return std::make_unique<btCapsuleShape>(radius, std::max(0.f, height - 2.f * radius));
}

Vec3 CharacterMover::sweep(Vec3 from, Vec3 delta, Vec3* hitNormal, bool* hit) const {
  *hit = false;
  float len = glm::length(delta);
  if (len < 1e-6f) return from;
  PhysicsWorld* w = world();
  if (!w) return from + delta;
  Vec3 dir = delta / len;
  btCapsuleShape shape(std::max(1e-3f, radius), std::max(0.f, height - 2.f * radius));
  btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(from + delta));
  SweepCallback cb(a.getOrigin(), b.getOrigin(), dir, this);
  w->bullet().convexSweepTest(&shape, a, b, cb);
  if (!cb.hasHit()) return from + delta;
  *hit = true;
  *hitNormal = glm::normalize(toVec3(cb.m_hitNormalWorld));
  float travel = std::max(0.f, cb.m_closestHitFraction * len - skinWidth);
  return from + dir * travel;
}

bool CharacterMover::move(Vec3 delta) {
  if (!isFinite(delta)) {
    logLine("move with NaN refused");
    return false;
  }
  PhysicsWorld* w = world();
  Node& n = node();
  Vec3 start = n.position() + n.rotation() * center;
  if (!w) {
    n.setPosition(n.position() + delta);
    return false;
  }
  w->syncForQueries();
  const float walkable = std::cos(std::clamp(slopeLimit, 0.f, 90.f) * kDegToRad);
  Vec3 horizontal(delta.x, 0.f, delta.z);
  bool anyHit = false;
  Vec3 normal;
  bool hit;
  Vec3 p = start;
  // Up by the step height, across with sliding, then down again: small ledges are climbed.
  float stepUp = (glm::length(horizontal) > 1e-6f && grounded_) ? std::max(0.f, stepOffset) : 0.f;
  float rise = stepUp + std::max(0.f, delta.y);
  if (rise > 0.f) {
    Vec3 q = sweep(p, Vec3(0.f, rise, 0.f), &normal, &hit);
    anyHit |= hit;
    stepUp = std::max(0.f, q.y - p.y - std::max(0.f, delta.y));
    p = q;
  }
  Vec3 remaining = horizontal;
  for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
    Vec3 q = sweep(p, remaining, &normal, &hit);
    Vec3 moved = q - p;
    p = q;
    if (!hit) break;
    anyHit = true;
    remaining -= moved;
    // Slide along what stopped us; steep faces are walls and only guide sideways.
    Vec3 nrm = normal;
    if (nrm.y < walkable) {
      nrm.y = 0.f;
      if (glm::length(nrm) < 1e-6f) break;
      nrm = glm::normalize(nrm);
    }
    remaining -= nrm * glm::dot(remaining, nrm);
    remaining.y = 0.f;
  }
  float drop = stepUp + std::max(0.f, -delta.y);
  grounded_ = false;
  if (drop > 0.f) {
    Vec3 q = sweep(p, Vec3(0.f, -drop - skinWidth, 0.f), &normal, &hit);
    if (hit) {
      anyHit = true;
      // Landing on a ledge's edge after a step counts as ground: the rounded foot meets the
      // edge at a slant even though the ledge top is flat.
      grounded_ = normal.y >= walkable - 1e-4f || (stepUp > 0.f && normal.y > 0.05f);
      if (stepUp > 0.f && !grounded_) {
        // Stepped onto something too steep: take the plain move instead.
        Vec3 flat = sweep(start, horizontal, &normal, &hit);
        q = sweep(flat, Vec3(0.f, -std::max(0.f, -delta.y) - skinWidth, 0.f), &normal, &hit);
        grounded_ = hit && normal.y >= walkable - 1e-4f;
      }
      p = q;
    } else {
      p = q;
    }
  }
  float dt = time().deltaTime;
  velocity_ = dt > 0.f ? (p - start) / dt : Vec3(0.f);
  n.setPosition(p - n.rotation() * center);
  return anyHit;
}

bool CharacterMover::simpleMove(Vec3 velocity) {
  if (!isFinite(velocity)) {
    logLine("simpleMove with NaN refused");
    return false;
  }
  float dt = time().deltaTime;
  if (dt <= 0.f) return grounded_;
  float g = world() ? world()->gravity().y : -9.81f;
  // On the ground a small downward speed keeps the feet on slopes and steps down.
  fallSpeed_ = grounded_ ? -1.f : fallSpeed_ + g * dt;
  move(Vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
  if (grounded_) fallSpeed_ = 0.f;
  return grounded_;
}

}  // namespace og
