#pragma once
// Declares the physics component types to the content registry.

namespace og {

class Registry;

/// Adds RigidBody, the colliders, PhysicsWheel, the joints, ConstantForce and CharacterMover.
void registerPhysicsComponents(Registry& r);

}  // namespace og
