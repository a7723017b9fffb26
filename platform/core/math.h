#pragma once
// The game's maths conventions on top of GLM.
//
// Left-handed world: +x right, +y up, +z forward. Angles are degrees at every interface.
// Euler(x, y, z) turns z about Z, then x about X, then y about Y, all about the parent's axes,
// so q = qy * qx * qz. Quaternion products compose right to left: a * b applies b first.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace og {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

/// Identity rotation.
inline Quat identityQuat() { return Quat(1.f, 0.f, 0.f, 0.f); }

/// Rotation of `degrees` about `axis` (normalised here).
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation from Euler angles in degrees: z, then x, then y, about the parent's axes.
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
/// Euler angles of a rotation, each component in [0, 360).
Vec3 EulerAngles(Quat q);
/// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
/// A zero forward gives identity; a forward parallel to `up` picks another up.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

/// a + (b − a)·t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
/// Normalised linear interpolation, t clamped to [0, 1].
Quat Lerp(Quat a, Quat b, float t);
/// Spherical interpolation, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
/// (v − a)/(b − a) clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
/// t − floor(t/L)·L: wraps t into [0, L).
float Repeat(float t, float length);
/// Moves `current` toward `target` by at most `maxDelta`, landing exactly on the target.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
/// Shortest signed difference target − current in (−180, 180].
float DeltaAngle(float current, float target);
/// Clamps an angle in degrees to [min, max], reading it in (−180, 180] first so that
/// 350° clamps as −10°.
float ClampAngle(float angle, float min, float max);
/// Rotation turning `from` onto `to`.
Quat FromToRotation(Vec3 from, Vec3 to);
/// Angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b);
/// Angle in degrees between two vectors, in [0, 180].
float AngleBetween(Vec3 a, Vec3 b);

/// True when every component is a finite number.
bool isFinite(Vec3 v);
bool isFinite(Quat q);

}  // namespace og
