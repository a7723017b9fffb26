#include "vehicles/truck_crane/hook_crane.h"

#include <algorithm>

#include "vehicles/truck_crane/crane_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kBallastShare = 0.25f;  // of the load: keeps the load-to-hook ratio at 4 or less
}  // namespace

void HookCrane::UpDownHook() {
  const CraneController* crane = craneControllerScript.get();
  SixDofJoint* joint = object().getComponent<SixDofJoint>();
  if (!crane || !joint) return;  // the crane refuses winch steps on a stowed hook before this
  SoftJointLimit l;
  l.limit = crane->limitHook;
  l.bounciness = 0.f;
  l.contactDistance = 0.f;
  joint->setLinearLimit(l);
  Imp();
}

void HookCrane::Imp() {
  if (ConstantForce* f = object().getComponent<ConstantForce>()) f->force = Vec3(0.f, 0.01f + ballast_ * kGravity, 0.f);
}

}  // namespace og

namespace og {

void HookCrane::attach(RigidBody& load) {
  for (const Ref<RigidBody>& l : loads_)
    if (l.get() == &load) return;
  loads_.push_back(&load);
  ballast();
}

void HookCrane::detach(RigidBody& load) {
  std::erase_if(loads_, [&](const Ref<RigidBody>& l) { return !l || l.get() == &load; });
  ballast();
}

float HookCrane::blockMass() const {
  if (blockMass_ >= 0.f) return blockMass_;
  const RigidBody* b = object().getComponent<RigidBody>();
  return b ? b->mass : 0.f;
}

void HookCrane::ballast() {
  RigidBody* b = object().getComponent<RigidBody>();
  if (!b) return;
  if (blockMass_ < 0.f) blockMass_ = b->mass;
  ballast_ = std::max(0.f, kBallastShare * loadMass() - blockMass_);
  b->mass = blockMass_ + ballast_;
  if (ConstantForce* f = object().getComponent<ConstantForce>()) f->force = Vec3(0.f, 0.01f + ballast_ * kGravity, 0.f);
}

float HookCrane::loadMass() const {
  float m = 0.f;
  for (const Ref<RigidBody>& l : loads_)
    if (const RigidBody* b = l.get()) m += b->mass;
  return m;
}

}  // namespace og
