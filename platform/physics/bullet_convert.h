#pragma once
// Conversions between the game's GLM values and Bullet's. Both use the same quaternion algebra,
// so the numbers carry over as they are; only the memory layout differs.

#include <LinearMath/btTransform.h>

#include "platform/core/math.h"

namespace og {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Quat q, Vec3 p) { return btTransform(toBt(q), toBt(p)); }

}  // namespace og
