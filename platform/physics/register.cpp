/*
 * Describes each physics component to the content registry: its name, its fields as member
 * pointers and, for some types, a check on the values. A check returns an empty string when the
 * values pass and otherwise the reason they are refused. Types with Collider's members get those
 * through colliderFields before adding their own, and the small helpers above the function build
 * the messages.
 */
#include "platform/physics/register.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {
// The registry wants members of the registered type itself, not of a base.
template <class T, class M, class B>
M T::*own(M B::*m) {
  // The caller names T; M and B are deduced from the argument. The cast is needed because a
  // pointer to an inherited member has the base's type, even when it is written through the
  // derived class.
  return static_cast<M T::*>(m);
}
// NaN fails the comparison and is refused along with zero and negatives, while infinity passes. A
// radius of 0 gives "radius must be positive".
std::string positive(float v, const char* what) { return v > 0.f ? std::string() : std::string(what) + " must be positive"; }
// Both messages are built before the call; the earlier argument wins when both complain.
std::string firstOf(const std::string& a, const std::string& b) { return a.empty() ? b : a; }
template <class T>
TypeBuilder<T>& colliderFields(TypeBuilder<T>& b) {
  // Hands back the same builder, so the type's own fields can be chained straight on.
  return b.field("center", own<T>(&Collider::center)).field("isTrigger", own<T>(&Collider::isTrigger));
}
}  // namespace

void registerPhysicsComponents(Registry& r) {
  // The mass check tests for infinity itself, since a plain greater-than-zero test would let it
  // through.
  r.add<RigidBody>("RigidBody")
      .field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("centerOfMass", &RigidBody::centerOfMass)
      .field("freezeRotation", &RigidBody::freezeRotation)
      .check([](const RigidBody& b) { return b.mass > 0.f && std::isfinite(b.mass) ? "" : "mass must be positive and finite"; });

  // The builder gets a name so that colliderFields can take it by non-const reference and deduce T
  // from it.
  auto box = r.add<BoxCollider>("BoxCollider");
  colliderFields(box).field("size", &BoxCollider::size).check([](const BoxCollider& c) -> std::string {
    // A flat box has no volume for the solver to push against: bodies fall through it.
    return c.size.x > 0.f && c.size.y > 0.f && c.size.z > 0.f ? "" : "size must be positive on every axis";
  });
  auto sphere = r.add<SphereCollider>("SphereCollider");
  colliderFields(sphere).field("radius", &SphereCollider::radius).check([](const SphereCollider& c) { return positive(c.radius, "radius"); });
  auto capsule = r.add<CapsuleCollider>("CapsuleCollider");
  colliderFields(capsule)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction)
      .check([](const CapsuleCollider& c) -> std::string {
        // Direction is judged before the sizes, so a capsule with direction 3 and radius 0 is told
        // only about its direction. The lambda spells out std::string because its two returns
        // differ in type.
        if (!(c.direction >= 0 && c.direction <= 2)) return "direction must be 0 (x), 1 (y) or 2 (z)";
        return firstOf(positive(c.radius, "radius"), positive(c.height, "height"));
      });
  auto mesh = r.add<MeshCollider>("MeshCollider");
  colliderFields(mesh)
      .field("mesh", &MeshCollider::mesh)
      .field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles);

  r.add<PhysicsWheel>("PhysicsWheel")
      .field("center", &PhysicsWheel::center)
      .field("radius", &PhysicsWheel::radius)
      .field("suspensionDistance", &PhysicsWheel::suspensionDistance)
      .field("spring", &PhysicsWheel::spring)
      .field("damper", &PhysicsWheel::damper)
      .field("targetPosition", &PhysicsWheel::targetPosition)
      .field("mass", &PhysicsWheel::mass)
      .field("forwardFriction", &PhysicsWheel::forwardFriction)
      .field("sidewaysFriction", &PhysicsWheel::sidewaysFriction)
      .field("steerAngle", &PhysicsWheel::steerAngle)
      .field("motorTorque", &PhysicsWheel::motorTorque)
      .field("brakeTorque", &PhysicsWheel::brakeTorque)
      .check([](const PhysicsWheel& w) -> std::string {
        // Radius is reported before mass, and both before the suspension values.
        if (std::string why = firstOf(positive(w.radius, "radius"), positive(w.mass, "mass")); !why.empty()) return why;
        // Zero is allowed here, unlike for radius and mass: a spring of 0 passes and -1 is
        // refused. NaN fails the comparisons too and gets the same message.
        return w.suspensionDistance >= 0.f && w.spring >= 0.f && w.damper >= 0.f ? "" : "suspensionDistance, spring and damper must not be negative";
      });

  r.add<FixedJoint>("FixedJoint").field("connectedBody", own<FixedJoint>(&PhysicsJoint::connectedBody));
  // Only connectedBody needs own, as it comes from PhysicsJoint; the other members already have
  // SixDofJoint's type.
  r.add<SixDofJoint>("SixDofJoint")
      .field("connectedBody", own<SixDofJoint>(&PhysicsJoint::connectedBody))
      .field("xMotion", &SixDofJoint::xMotion)
      .field("yMotion", &SixDofJoint::yMotion)
      .field("zMotion", &SixDofJoint::zMotion)
      .field("angularXMotion", &SixDofJoint::angularXMotion)
      .field("angularYMotion", &SixDofJoint::angularYMotion)
      .field("angularZMotion", &SixDofJoint::angularZMotion)
      .field("linearLimit", &SixDofJoint::linearLimit)
      .field("angularLimit", &SixDofJoint::angularLimit)
      .field("anchor", &SixDofJoint::anchor)
      .field("autoConfigureConnectedAnchor", &SixDofJoint::autoConfigureConnectedAnchor)
      .field("connectedAnchor", &SixDofJoint::connectedAnchor);

  r.add<ConstantForce>("ConstantForce").field("force", &ConstantForce::force).field("torque", &ConstantForce::torque);

  // The mover also carries Collider's center and isTrigger, so it shares colliderFields. Its check
  // covers radius and height, in that order.
  auto mover = r.add<CharacterMover>("CharacterMover");
  colliderFields(mover)
      .field("radius", &CharacterMover::radius)
      .field("height", &CharacterMover::height)
      .field("stepOffset", &CharacterMover::stepOffset)
      .field("slopeLimit", &CharacterMover::slopeLimit)
      .field("skinWidth", &CharacterMover::skinWidth)
      .check([](const CharacterMover& m) { return firstOf(positive(m.radius, "radius"), positive(m.height, "height")); });
}

}  // namespace og
