/*
 * Builds, blends and measures rotations and angles for the rest of the engine. Degrees are turned
 * into radians only around the trigonometric calls, and angle helpers share Repeat for wrapping.
 * Inputs too short to give a direction yield identity or zero instead of a division by almost
 * nothing, and cosines are limited before acos so rounding cannot produce NaN.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace og {

Quat AngleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return identityQuat();
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat Euler(float x, float y, float z) {
  return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

static float wrap360(float deg) { return Repeat(deg, 360.f); }

Vec3 EulerAngles(Quat q) {
  q = glm::normalize(q);
  // Columns of the rotation matrix for q = qy * qx * qz: R = Ry Rx Rz.
  // R[2][1] (row 1 of the z column) = -sin(x).
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.f, 1.f);
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    // Both atan2 pairs carry the common factor cos x, which is positive here and cancels. Near 90
    // degrees it vanishes, hence the other branch.
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold all of the remaining turn into y.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // With x at 90 only the difference of y and z survives: Euler(90, 50, 20) comes back as (90,
    // 30, 0).
    z = 0.f;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-9f) return identityQuat();
  Vec3 f = forward / len;
  // This operand order makes up (+y) and forward (+z) give right (+x); swapping it would mirror
  // the basis.
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick another up so the result stays defined.
    r = glm::cross(std::fabs(f.z) < 0.9f ? kForward : kRight, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

Quat Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping one sign makes the blend take the shorter way round.
  if (glm::dot(a, b) < 0.f) b = -b;
  Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  // Using floor rather than truncation wraps negatives upward: Repeat(-30, 360) is -30 + 360 =
  // 330.
  float r = t - std::floor(t / length) * length;
  // A tiny negative t rounds to exactly `length`; the result must stay inside [0, length).
  return r >= length ? 0.f : r;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  Vec3 d = target - current;
  float dist = glm::length(d);
  // The zero test matters when maxDistance is negative, since the division below would otherwise
  // be by zero.
  if (dist <= maxDistance || dist == 0.f) return target;
  return current + d / dist * maxDistance;
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is already
  // 20.
  if (d > 180.f) d -= 360.f;
  return d;
}

float ClampAngle(float angle, float min, float max) {
  float a = Repeat(angle, 360.f);
  if (a > 180.f) a -= 360.f;
  return Clamp(a, min, max);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-9f || lt < 1e-9f) return identityQuat();
  Vec3 f = from / lf, t = to / lt;
  float c = glm::dot(f, t);
  if (c >= 1.f - 1e-6f) return identityQuat();
  if (c <= -1.f + 1e-6f) {
    // Opposite vectors have no unique turning axis, so any perpendicular one serves. The test on
    // f.x avoids crossing f with a nearly parallel axis.
    Vec3 axis = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kUp, f);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  Vec3 axis = glm::cross(f, t);
  // s is twice the cosine of the half angle, which gives the quaternion without trigonometry. For
  // a right angle c is 0, s is about 1.414 and w about 0.707. The opposite case must be handled
  // earlier because s would be 0.
  float s = std::sqrt((1.f + c) * 2.f);
  return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

float AngleBetween(Quat a, Quat b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.f * std::acos(std::min(d, 1.f)) * kRadToDeg;
}

float AngleBetween(Vec3 a, Vec3 b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0.f;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * kRadToDeg;
}

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace og
