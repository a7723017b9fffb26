// The four outriggers: a rack and a support per corner, slid between two local positions.
#include "vehicles/truck_crane/crane_controller.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/physics/collider.h"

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
