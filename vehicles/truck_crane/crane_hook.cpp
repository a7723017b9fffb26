// The hook: release and stow, the winch, the kinematic report and the cable lines.
#include "vehicles/truck_crane/crane_controller.h"

#include <algorithm>

#include "vehicles/truck_crane/hook_crane.h"
#include "vehicles/power_panel/on_off_truck_crane.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_strip.h"

namespace og {

namespace {
constexpr float kHookDrag = 2.f;
const Vec3 kHookAnchor{0.f, 0.62f, 0.f};
constexpr float kPullSmoothing = 0.5f;  // seconds
}  // namespace

void CraneController::releaseProcedure() {
  SceneObject* h = hook.get();
  if (!h) return;
  if (h->getComponent<SixDofJoint>()) {
    // Released already (by the hook button): a second joint would fight the first.
    logLine("hook already released; nothing to do");
    return;
  }
  RigidBody* body = h->getComponent<RigidBody>();
  if (body) body->setKinematic(false);
  SixDofJoint& j = h->addComponent<SixDofJoint>();
  j.xMotion = JointMotion::Locked;
  j.yMotion = JointMotion::Limited;
  j.zMotion = JointMotion::Locked;
  j.angularYMotion = JointMotion::Locked;
  j.connectedBody = arrowToHook;
  j.anchor = kHookAnchor;
  if (body) body->drag = kHookDrag;
  h->addComponent<ConstantForce>();
}

void CraneController::stowProcedure() {
  SceneObject* h = hook.get();
  if (!h) return;
  if (SixDofJoint* j = h->getComponent<SixDofJoint>()) scene().destroyImmediate(*j);
  if (ConstantForce* f = h->getComponent<ConstantForce>()) scene().destroyImmediate(*f);
  if (RigidBody* body = h->getComponent<RigidBody>()) body->setKinematic(true);
  if (SceneObject* p = onHookPoint.get()) {
    h->node().setPosition(p->node().position());
    h->node().setRotation(p->node().rotation());
  }
}

SixDofJoint* CraneController::hookRope() const {
  const SceneObject* h = hook.get();
  if (!h) return nullptr;
  if (SixDofJoint* j = rope_.get(); j && !j->destroyed() && &j->object() == h) return j;
  SixDofJoint* j = h->getComponent<SixDofJoint>();
  rope_ = Ref<SixDofJoint>(j);
  return j;
}

void CraneController::keepStowedHookOnBoom() {
  SceneObject* h = hook.get();
  const SceneObject* p = onHookPoint.get();
  if (!h || !p || hookRope()) return;
  const RigidBody* body = h->getComponent<RigidBody>();
  if (body && !body->isKinematic) return;
  h->node().setPosition(p->node().position());
  h->node().setRotation(p->node().rotation());
}

Vec3 CraneController::ropePull() const {
  const SixDofJoint* j = hookRope();
  return j ? j->forceOnConnected() : Vec3(0.f);
}

void CraneController::onDisable() { releaseGrip(); }

void CraneController::fixedUpdate() {
  gripPads();
  // The boom tip is moved by hand and feels nothing: the carrier takes the rope's pull there.
  RigidBody* carrier = ropeCarrier.get();
  if (!carrier || !arrowToHook) return;
  const Vec3 pull = ropePull();
  if (!isFinite(pull)) return;
  // Smoothed over half a second: the pull the carrier's own rocking puts into the rope a
  // step late would otherwise rock it harder.
  pull_ += (pull - pull_) * std::min(1.f, time().fixedDeltaTime / kPullSmoothing);
  if (!(glm::length(pull_) > 0.f)) return;
  // A carrier at rest under the same pull may fall asleep with it; only a change wakes it.
  const Vec3 at = arrowToHook->node().position();
  if (glm::length(pull_ - pulled_) <= 1e-3f * glm::length(pulled_)) {
    carrier->holdForceAtPosition(pull_, at);
    return;
  }
  carrier->addForceAtPosition(pull_, at);
  pulled_ = pull_;
}

void CraneController::OnOffHook() {
  if (onHook_Bool) releaseProcedure();
  else stowProcedure();
}

void CraneController::hokac() { releaseProcedure(); }
void CraneController::hokkapat() { stowProcedure(); }

void CraneController::winch(float sign) {
  SceneObject* h = hook.get();
  if (!h || !hookRope()) {
    // A stowed hook has no rope to pay out: the step changes nothing.
    const int64_t frame = time().frameCount;
    if (frame > lastRefusedWinchFrame_ + 1) logLine("winch step refused: the hook is stowed");
    lastRefusedWinchFrame_ = frame;
    return;
  }
  if (sign < 0.f && ropeTaut() && limitRefuses("winch up")) return;
  limitHook += sign * speedHoock * dt();
  if (hookCraneScript) hookCraneScript->UpDownHook();
  SoundPitchCraneON();
}

void CraneController::halatsistemindir() { winch(1.f); }
void CraneController::halatsistemkaldir() { winch(-1.f); }

void CraneController::CheckIsKin() {
  ONOFFTruckCrane* panel = oNOFFTruckCraneScripr.get();
  SceneObject* h = hook.get();
  if (!panel || !h) return;
  const RigidBody* body = h->getComponent<RigidBody>();
  panel->checkOoOffCraneTruck = body && body->isKinematic;
}

namespace {
void redraw(const Ref<LineStrip>& line, const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
  LineStrip* l = line.get();
  if (!l || !a || !b) return;
  l->setPositionCount(2);
  l->setPosition(0, a->node().position());
  l->setPosition(1, b->node().position());
}
}  // namespace

void CraneController::ArrowCableLine() { redraw(cableArrow1, pointCable_1A, pointCable_2A); }
void CraneController::HookCableLine1() { redraw(cableHook1, pointHook1A, pointHook2A); }
void CraneController::HookCableLine2() {
  redraw(cableHook2, pointHook1B, pointHook2B);
  if (cableHook2) cableHook2->widthMultiplier = 0.017f;
}
void CraneController::HookCableLine3() { redraw(cableHook3, pointHook1C, pointHook2C); }
void CraneController::HookCableLine4() { redraw(cableHook4, pointHook1D, pointHook2D); }

}  // namespace og
