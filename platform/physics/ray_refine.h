#pragma once
// Bullet casts rays against convex shapes by an iterative method that is off by up to a
// centimetre on large boxes; a wheel resting on such a box would read a jittering suspension.
// Boxes are the common ground, so their hits are computed exactly, and a ray test that meets a
// plain box cleanly skips Bullet's iterative cast altogether.

#include <btBulletCollisionCommon.h>

namespace og {

/// Replaces `fraction` and `normal` of a hit on `obj` (child `childIndex` of a compound) by the
/// exact ray–box intersection when the shape hit is a box; leaves them alone otherwise.
void refineBoxHit(const btCollisionObject& obj, int childIndex, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal);

/// The world's closest-hit ray test, as btCollisionWorld::rayTest, except that an object whose
/// shape is a single box and which the ray enters from outside is hit by the exact slab test.
/// Grazing and inside-out rays and other shapes go through Bullet as before.
void rayTestClosest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::ClosestRayResultCallback& result);

}  // namespace og
