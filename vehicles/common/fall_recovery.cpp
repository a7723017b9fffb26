#include "vehicles/common/fall_recovery.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {
constexpr float kUprightCos = 0.8f;     // tilted less than about 37 degrees
constexpr float kFallingSpeed = 1.f;    // m/s downward: already on its way out
constexpr float kSafeAbove = 3.f;       // metres above lowestY

// Upright with the same heading: a vehicle put back must not start on its side.
Quat upright(const Quat& q) {
  Vec3 f = q * kForward;
  f.y = 0.f;
  if (glm::length(f) < 1e-4f) return identityQuat();
  return LookRotation(glm::normalize(f), kUp);
}

std::string where(Vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return buf;
}
}  // namespace

void FallRecovery::start() {
  safePosition_ = node().position();
  safeRotation_ = upright(node().rotation());
}

bool FallRecovery::safeNow() const {
  const Node& n = node();
  if (n.position().y < lowestY + kSafeAbove || n.up().y < kUprightCos) return false;
  const RigidBody* body = object().getComponent<RigidBody>();
  return !body || body->velocity().y > -kFallingSpeed;
}

void FallRecovery::putBack() {
  const Vec3 lost = node().position();
  node().setPositionAndRotation(safePosition_, safeRotation_);
  if (RigidBody* body = object().getComponent<RigidBody>()) {
    body->setVelocity(Vec3(0.f));
    body->setAngularVelocity(Vec3(0.f));
  }
  ++recoveries_;
  sinceSample_ = 0.f;
  logLine(object().name() + " fell below the ground at " + where(lost) + "; put back at " + where(safePosition_));
}

void FallRecovery::fixedUpdate() {
  if (!std::isfinite(node().position().y)) return;  // the physics repairs a NaN pose itself
  if (node().position().y < lowestY) {
    putBack();
    return;
  }
  sinceSample_ += time().fixedDeltaTime;
  if (sinceSample_ < sampleSeconds || !safeNow()) return;
  sinceSample_ = 0.f;
  safePosition_ = node().position();
  safeRotation_ = upright(node().rotation());
}

}  // namespace og
