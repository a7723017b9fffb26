#include "vehicles/truck_crane/hook_crane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "vehicles/truck_crane/crane_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"

namespace og {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kBallastShare = 0.25f;  // of the load: keeps the load-to-hook ratio at 4 or less
// Past this rate (per second) the damper would stop a load dead within a few steps instead of
// damping its swing.
constexpr float kMaxSwingDamping = 10.f;
constexpr float kHangingShare = 0.5f;  // of the loads' weight on the rope: they hang from it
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

namespace og {

float HookCrane::swingDampingRatio() const {
  const PrefStore* prefs = engine().prefs;
  const bool easy = prefs && prefs->getInt(keys::easySwing()) == keys::kFlagOn;
  return easy ? easySwingDamping : swingDamping;
}

void HookCrane::fixedUpdate() { dampSwing(); }

// The hook and its loads swing as one pendulum about the rope's top. Its damping is the loads'
// own drag plus a damper on their swing (their motion across the rope, against the rope's top)
// that makes up the ratio asked for. The damper acts on the loads, the heavy end: on the light
// hook the solver hands much of it back. The hook's own drag is off meanwhile, since it alone
// damps a crate's swing at some 20 % of critical.
void HookCrane::dampSwing() {
  RigidBody* hook = object().getComponent<RigidBody>();
  const SixDofJoint* rope = object().getComponent<SixDofJoint>();
  const CraneController* crane = craneControllerScript.get();
  const float ratio = swingDampingRatio();
  // A load still on the ground does not swing (the damper would drag it after the boom tip).
  const float loads = loadMass();
  const bool hanging = crane && glm::length(crane->ropePull()) > kHangingShare * loads * kGravity;
  const bool swinging = hook && !hook->isKinematic && rope && crane && crane->arrowToHook && ratio > 0.f && loads > 0.f && hanging;
  if (!swinging) {
    if (hook && bareDrag_ >= 0.f) hook->drag = bareDrag_;
    bareDrag_ = -1.f;
    hasTop_ = false;
    return;
  }
  if (bareDrag_ < 0.f) bareDrag_ = hook->drag;
  hook->drag = 0.f;
  const float dt = time().fixedDeltaTime;
  const Vec3 top = crane->arrowToHook->node().transformPoint(rope->connectedAnchor);
  const Vec3 topVelocity = hasTop_ && dt > 0.f ? (top - lastTop_) / dt : Vec3(0.f);
  lastTop_ = top;
  hasTop_ = true;
  float mass = 0.f, inertia = 0.f, loadInertia = 0.f, loadDamping = 0.f;
  Vec3 moment(0.f);
  auto add = [&](const RigidBody& b, bool isLoad) {
    const Vec3 c = b.worldCenterOfMass() - top;
    const float r2 = glm::dot(c, c);
    mass += b.mass;
    moment += b.mass * c;
    inertia += b.mass * r2;
    if (!isLoad) return;
    loadInertia += b.mass * r2;
    loadDamping += b.mass * b.drag * r2;
  };
  add(*hook, false);
  for (const Ref<RigidBody>& l : loads_)
    if (const RigidBody* b = l.get()) add(*b, true);
  const float arm = glm::length(moment) / mass;  // the rope's top to the pendulum's centre of mass
  if (!(arm > 0.05f) || !(loadInertia > 0.f)) return;  // folded up at the tip: nothing swings
  const float omega = std::sqrt(mass * kGravity * arm / inertia);
  const float wanted = 2.f * ratio * omega * inertia;  // the ratio times critical damping
  const float rate = std::clamp((wanted - loadDamping) / loadInertia, 0.f, kMaxSwingDamping);  // per second
  if (!std::isfinite(rate) || rate <= 0.f) return;
  for (const Ref<RigidBody>& l : loads_) {
    RigidBody* b = l.get();
    if (!b) continue;
    const Vec3 c = b->worldCenterOfMass();
    const Vec3 along = glm::normalize(c - top);
    Vec3 v = b->velocity() - topVelocity;
    v -= glm::dot(v, along) * along;
    if (isFinite(v)) b->addForce(-rate * b->mass * v);
  }
}

}  // namespace og
