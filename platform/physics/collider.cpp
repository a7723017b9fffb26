/*
 * Registers colliders with the scene's physics world while they are enabled and turns their sizes
 * into Bullet shapes. Each makeShape() applies the node's scale as absolute values, then returns
 * either a new shape owned by the caller or an error for unusable sizes.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace og {

namespace {
// NaN fails the comparison and infinity fails isfinite, so both are refused along with zero and
// negatives.
bool positive(float v) { return v > 0.f && std::isfinite(v); }
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->remove(*this);
}

void Collider::onEnable() { scene().system<PhysicsWorld>().add(*this); }

void Collider::onDisable() {
  if (world_) world_->remove(*this);
}

Result<std::unique_ptr<btCollisionShape>> BoxCollider::makeShape(Vec3 scale) const {
  Vec3 half = 0.5f * glm::abs(size * scale);
  // The node's scale may mirror; the size itself may not.
  if (!positive(size.x) || !positive(size.y) || !positive(size.z) || !positive(half.x) || !positive(half.y) ||
      !positive(half.z)) {
    return Error{"box size must be positive on every axis"};
  }
  auto s = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Keep the margin inside small boxes so they do not float.
  s->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  return s;
}

Result<std::unique_ptr<btCollisionShape>> SphereCollider::makeShape(Vec3 scale) const {
  Vec3 a = glm::abs(scale);
  float r = radius * std::max({a.x, a.y, a.z});
  if (!positive(r)) {
    return Error{"sphere radius must be positive"};
  }
  return std::make_unique<btSphereShape>(r);
}

Result<std::unique_ptr<btCollisionShape>> CapsuleCollider::makeShape(Vec3 scale) const {
  Vec3 a = glm::abs(scale);
  // An out-of-range direction is clamped, not refused: 5 becomes 2, the z axis.
  int axis = std::clamp(direction, 0, 2);
  float along = a[axis];
  float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  float r = radius * across;
  float h = height * along;
  if (!positive(r) || !(h >= 0.f) || !std::isfinite(h)) {
    return Error{"capsule radius must be positive and its height not negative"};
  }
  // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives 1. A height below
  // the diameter gives 0, which is a sphere.
  float cyl = std::max(0.f, h - 2.f * r);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cyl);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cyl);
    default: return std::make_unique<btCapsuleShape>(r, cyl);
  }
}

}  // namespace og
