/*
 * Evaluates a wheel's tyre grip, guards its public settings, and reports its ground contact and
 * pose. The settings can be written at any time, so keepUsableSettings compares them with the last
 * accepted set, good_, and restores from it whatever cannot be used. Enabling registers the wheel
 * with the physics world; disabling or destroying it takes it out.
 */
#include "platform/physics/physics_wheel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace og {

float WheelFrictionCurve::evaluate(float slip) const {
  float s = std::fabs(slip);
  float ex = std::max(extremumSlip, 1e-4f);
  // Keeps both divisors above zero and the curve in order: an asymptote slip of 0.3 with an
  // extremum at 0.4 is taken as 0.4001.
  float as = std::max(asymptoteSlip, ex + 1e-4f);
  float v;
  if (s <= ex) {
    float t = s / ex;
    v = extremumValue * (1.5f * t - 0.5f * t * t * t);  // rises with zero slope at the extremum
  } else if (s < as) {
    float t = (s - ex) / (as - ex);
    // Eases between the two values with zero slope at both ends. With the default forward curve,
    // slip 0.6 gives t = 0.5 and a grip of 0.75.
    v = extremumValue + (asymptoteValue - extremumValue) * (3.f * t * t - 2.f * t * t * t);
  } else {
    v = asymptoteValue;
  }
  return std::max(0.f, v * stiffness);
}

// The order must match the declaration of Settings; swapped floats would still compile.
PhysicsWheel::Settings PhysicsWheel::settings() const {
  return {center, radius, suspensionDistance, spring, damper, targetPosition, mass, forwardFriction, sidewaysFriction,
          steerAngle, motorTorque, brakeTorque};
}

void PhysicsWheel::keepUsableSettings() {
  // The usual step: nothing written since the last usable settings, so nothing to check.
  {
    const Settings now = settings();
    if (std::memcmp(&now, &good_, sizeof now) == 0) return;
  }
  const char* bad = nullptr;
  float badValue = 0.f;
  // Zero passes unless zeroOk is false, and negatives pass only when signed_ is set: spring 0 is
  // kept, radius 0 is put back. Every bad value is restored, but only the first is reported.
  auto check = [&](float& v, float good, const char* name, bool signed_ = false, bool zeroOk = true) {
    if (std::isfinite(v) && (signed_ || v > 0.f || (zeroOk && v == 0.f))) return;
    if (!bad) bad = name, badValue = v;
    v = good;
  };
  auto checkCurve = [&](WheelFrictionCurve& c, const WheelFrictionCurve& g, const char* name) {
    check(c.extremumSlip, g.extremumSlip, name);
    check(c.extremumValue, g.extremumValue, name);
    check(c.asymptoteSlip, g.asymptoteSlip, name);
    check(c.asymptoteValue, g.asymptoteValue, name);
    check(c.stiffness, g.stiffness, name);
  };
  if (!isFinite(center)) bad = "centre", badValue = NAN, center = good_.center;
  check(radius, good_.radius, "radius", false, false);
  check(suspensionDistance, good_.suspensionDistance, "suspension distance");
  check(spring, good_.spring, "spring");
  check(damper, good_.damper, "damper");
  check(targetPosition, good_.targetPosition, "target position");
  check(mass, good_.mass, "mass", false, false);
  checkCurve(forwardFriction, good_.forwardFriction, "forward friction");
  checkCurve(sidewaysFriction, good_.sidewaysFriction, "sideways friction");
  check(steerAngle, good_.steerAngle, "steer angle", true);
  check(motorTorque, good_.motorTorque, "motor torque", true);
  check(brakeTorque, good_.brakeTorque, "brake torque", true);
  if (!bad) {
    // Still the values put back: a bad write that comes again is not told again.
    const Settings now = settings();
    if (!settingsRefused_ || std::memcmp(&now, &good_, sizeof now) != 0) settingsRefused_ = false;
    // good_ changes only as a whole set. After a refusal, other new values stay in the fields and
    // are accepted by a later call that finds nothing bad.
    good_ = now;
    return;
  }
  if (!settingsRefused_)
    log().line("physics", "wheel on " + object().path() + ": " + bad + " " + std::to_string(badValue) +
                              " refused; the last usable value stays");
  settingsRefused_ = true;
}

PhysicsWheel::~PhysicsWheel() {
  if (world_) world_->remove(*this);
}

void PhysicsWheel::onEnable() { scene().system<PhysicsWorld>().add(*this); }

void PhysicsWheel::onDisable() {
  if (world_) world_->remove(*this);
}

// Leaves `hit` untouched when the wheel is off the ground.
bool PhysicsWheel::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void PhysicsWheel::getWorldPose(Vec3& position, Quat& rotation) const {
  if (!body_) {
    // Not simulated: the wheel hangs at full travel below its node.
    const Node& n = node();
    position = n.transformPoint(center) - n.up() * suspensionDistance;
    // Read from the right: spin about the axle, then steer, then the node's rotation. With the
    // first two swapped, the steering axis would turn with the spin.
    rotation = n.rotation() * AngleAxis(steerAngle, kUp) * AngleAxis(spinAngle_, kRight);
    return;
  }
  position = worldCenter_;
  rotation = worldRotation_;
}

}  // namespace og
