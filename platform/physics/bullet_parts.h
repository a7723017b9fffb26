#pragma once
// What the physics world's files share inside the layer: the Bullet objects of one world, what a
// Bullet object's user index says it stands for, the broadphase groups and NaN checks on Bullet
// values. Not for use outside platform/physics.

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace og {

class Collider;
class Node;

struct BulletParts {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed after the next sync
};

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

inline bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
inline bool finite(const btQuaternion& q) {
  return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}
inline bool finite(const btTransform& t) { return finite(t.getOrigin()) && finite(t.getRotation()); }

/// The node's world matrix is translation, rotation and an axis scale: no parent above it scales
/// unevenly, so turning the node leaves the world scale of everything below it as it was.
bool unshearedScale(const Node& n);

/// Pose of a collider's shape in world space: the node's pose moved to the collider's centre.
btTransform colliderWorld(const Collider& c);

}  // namespace og
