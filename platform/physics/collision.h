#pragma once
// What contact notifications and queries hand to components.

#include <vector>

#include "platform/core/math.h"

namespace og {

class Collider;
class RigidBody;
class SceneObject;

/// One point of a contact, in world space.
struct ContactPoint {
  Vec3 point{0.f};
  /// Points from the other collider toward this one.
  Vec3 normal{0.f};
  /// Negative while the shapes overlap.
  float separation = 0.f;
};

/// A collision as seen by one side: everything here describes the other side.
struct Collision {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  /// The other collider's body, or nullptr for a static collider.
  RigidBody* rigidbody = nullptr;
  /// Velocity of the other side relative to this one, at the first contact point.
  Vec3 relativeVelocity{0.f};
  std::vector<ContactPoint> contacts;
};

/// Result of PhysicsWorld::raycast.
struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;
};

}  // namespace og
