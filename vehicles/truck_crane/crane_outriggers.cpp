// The four outriggers: a rack and a support per corner, slid between two local positions.
#include "vehicles/truck_crane/crane_controller.h"

#include <bit>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/rigid_body.h"

namespace og {

CraneController::Corner CraneController::rack(int i) {
  switch (i) {
    case 0: return {&rackFL, &uPRackFL, &downRackFL, &rackFL_Bool};
    case 1: return {&rackFR, &uPRackFR, &downRackFR, &rackFR_Bool};
    case 2: return {&rackBL, &uPRackBL, &downRackBL, &rackBL_Bool};
    default: return {&rackBR, &uPRackBR, &downRackBR, &rackBR_Bool};
  }
}

CraneController::Corner CraneController::support(int i) {
  switch (i) {
    case 0: return {&supportFL, &forSupportFL, &backSupportFL, &supportFL_Bool};
    case 1: return {&supportFR, &forSupportFR, &backSupportFR, &supportFR_Bool};
    case 2: return {&supportBL, &forSupportBL, &backSupportBL, &supportBL_Bool};
    default: return {&supportBR, &forSupportBR, &backSupportBR, &supportBR_Bool};
  }
}

bool CraneController::rackFlag(int corner) const { return *const_cast<CraneController*>(this)->rack(corner).flag; }
bool CraneController::supportFlag(int corner) const { return *const_cast<CraneController*>(this)->support(corner).flag; }

bool CraneController::jackLowered(int corner) const {
  constexpr float kStowed = 0.01f;  // metres from the stowed end
  Corner c = const_cast<CraneController*>(this)->support(corner);
  const SceneObject* o = c.node->get();
  return o && glm::length(o->node().localPosition() - *c.b) > kStowed;
}

bool CraneController::onJacks() const {
  for (int i = 0; i < 4; ++i)
    if (jackLowered(i)) return true;
  return false;
}

void CraneController::armPads() {
  for (size_t i = 0; i < 4 && i < pads.size(); ++i)
    if (Collider* c = pads[i].get(); c && c->enabled() != jackLowered(int(i))) c->setEnabled(jackLowered(int(i)));
}

namespace {
constexpr float kLifted = 0.03f;  // m above where it last touched: the pad has lifted
}  // namespace

// Bullet's contact friction lets a body under a steady torque creep across the ground at a
// steady speed, whatever the friction, so pads pressed down by tonnes would slide away from the
// load. While every lowered jack's pad stands on something, the carrier is held across the
// ground at the pads' footprint instead; it stays free to rise and tilt, and the hold lets go
// once a pad lifts, so a moment beyond the pads still tips it.
void CraneController::gripPads() {
  unsigned lowered = 0, standing = 0;
  RigidBody* body = nullptr;
  Vec3 footprint(0.f);
  for (size_t i = 0; i < 4 && i < pads.size(); ++i) {
    if (jackLowered(int(i))) lowered |= 1u << i;
    const Collider* c = pads[i].get();
    if (!(lowered & 1u << i) || !c || !c->enabled() || !c->world() || !c->attachedRigidbody()) {
      padDown_[i] = false;
      continue;
    }
    const Node& pad = c->node();
    const Vec3 bottom = pad.position() - 0.5f * pad.lossyScale().y * pad.up();
    // Bullet drops a resting pad's contact for a few steps now and then: a pad that touched
    // stands until it has risen clear of where it touched.
    if (c->world()->touching(*c)) {
      padDown_[i] = true;
      padGround_[i] = bottom.y;
    } else if (padDown_[i] && bottom.y > padGround_[i] + kLifted) {
      padDown_[i] = false;
    }
    if (!padDown_[i]) continue;
    standing |= 1u << i;
    body = c->attachedRigidbody();
    footprint += bottom;
  }
  const bool allDown = lowered != 0 && standing == lowered && body && !body->isKinematic;
  const RigidBody* held = padGrip_ ? padGrip_->object().getComponent<RigidBody>() : nullptr;
  // A new centre of mass moves the body's frame the hold was made in: it is made again.
  if (allDown && held == body && lowered == gripMask_ && body->centerOfMass == gripCom_) return;
  releaseGrip();
  if (!allDown) return;
  gripMask_ = lowered;
  footprint /= float(std::popcount(lowered));
  SixDofJoint& j = body->object().addComponent<SixDofJoint>();
  j.xMotion = JointMotion::Locked;
  j.zMotion = JointMotion::Locked;
  j.angularYMotion = JointMotion::Locked;  // nor does it turn on its pads
  j.anchor = body->node().inverseTransformPoint(footprint);
  gripCom_ = body->centerOfMass;
  padGrip_ = &j;
}

void CraneController::releaseGrip() {
  if (SixDofJoint* j = padGrip_.get()) scene().destroyImmediate(*j);
  padGrip_ = {};
  gripMask_ = 0;
}

bool CraneController::padsGrip() const { return padGrip_.get() != nullptr; }

namespace {
void slide(const Ref<SceneObject>& part, Vec3 target, float step) {
  if (SceneObject* o = part.get()) o->node().setLocalPosition(MoveTowards(o->node().localPosition(), target, step));
}
}  // namespace

void CraneController::rackStep(int i) {
  Corner c = rack(i);
  slide(*c.node, *c.flag ? *c.a : *c.b, speedRack * dt());
}

void CraneController::supportStep(int i) {
  Corner c = support(i);
  slide(*c.node, *c.flag ? *c.a : *c.b, speedSupport * dt());
}

void CraneController::RackFL() { rackStep(0); }
void CraneController::RackFR() { rackStep(1); }
void CraneController::RackBL() { rackStep(2); }
void CraneController::RackBR() { rackStep(3); }
void CraneController::SupportFL() { supportStep(0); }
void CraneController::SupportFR() { supportStep(1); }
void CraneController::SupportBL() { supportStep(2); }
void CraneController::SupportBR() { supportStep(3); }

void CraneController::ayaksistemac() {
  for (int i = 0; i < 4; ++i) {
    *rack(i).flag = true;
    rackStep(i);
    SoundPitchCraneON();
  }
}

void CraneController::ayaksistemkapat() {
  for (int i = 0; i < 4; ++i) {
    *rack(i).flag = false;
    rackStep(i);
    SoundPitchCraneON();
  }
}

// Widen and narrow ignore the support latches and leave the pitch alone.
void CraneController::ayaksistemgenislet() {
  for (int i = 0; i < 4; ++i) {
    Corner c = support(i);
    slide(*c.node, *c.a, speedSupport * dt());
  }
}

void CraneController::ayaksistemdaralt() {
  for (int i = 0; i < 4; ++i) {
    Corner c = support(i);
    slide(*c.node, *c.b, speedSupport * dt());
  }
}

}  // namespace og
