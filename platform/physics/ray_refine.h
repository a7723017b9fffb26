#pragma once
// Bullet casts rays against convex shapes by an iterative method that is off by up to a
// centimetre on large boxes; a wheel resting on such a box would read a jittering suspension.
// Boxes are the common ground, so their hits are recomputed exactly.

#include <btBulletCollisionCommon.h>

namespace og {

/// Replaces `fraction` and `normal` of a hit on `obj` (child `childIndex` of a compound) by the
/// exact ray–box intersection when the shape hit is a box; leaves them alone otherwise.
void refineBoxHit(const btCollisionObject& obj, int childIndex, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal);

}  // namespace og
