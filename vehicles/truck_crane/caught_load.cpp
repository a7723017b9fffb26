// A load caught on something. The slew, luff and telescope drives are hydraulic and give a limited
// force: a hanging load pressed against a wall holds the boom tip back through the rope, and once
// that pull is more than the drive gives the motion stalls, where a node moved by hand would drag
// the load up and over whatever it hangs against.
#include "vehicles/truck_crane/crane_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/physics/rigid_body.h"
#include "vehicles/truck_crane/hook_crane.h"
#include "vehicles/truck_crane/info_panel_crane.h"
#include "vehicles/truck_crane/props.h"

namespace og {

namespace {
constexpr float kShortestArm = 0.5f;  // m: nearer the slew axis the torque is read as if here
constexpr const char* kCaughtMessage = "Load caught";
constexpr float kGravity = 9.81f;
constexpr float kShortestDrop = 0.2f;  // m of rope height below which its lean is not read
}  // namespace

// The pull is worked out from the rope's lean and what hangs on it, not read off the joint: the
// joint's force jumps with every step of the boom tip moved by hand.
Vec3 CraneController::ropeHold() const {
  Vec3 top, end;
  const HookCrane* h = hookCraneScript.get();
  if (!h || !ropeEnds(top, end) || !ropeTaut()) return Vec3(0.f);
  const float drop = std::max(top.y - end.y, kShortestDrop);
  const float weight = (h->blockMass() + h->loadMass()) * kGravity;
  return weight * Vec3((end.x - top.x) / drop, -1.f, (end.z - top.z) / drop);
}

bool CraneController::loadCaught() const {
  const HookCrane* h = hookCraneScript.get();
  if (!h) return false;
  for (const Ref<RigidBody>& l : h->loads())
    if (const RigidBody* b = l.get())
      if (const Props* p = b->object().getComponent<Props>(); p && p->caught()) return true;
  return false;
}

Vec3 CraneController::tipOutward() const {
  if (!arrowToHook || !rotationCrane) return Vec3(0.f);
  Vec3 d = arrowToHook->node().position() - rotationCrane->node().position();
  d.y = 0.f;
  const float r = glm::length(d);
  return r > 1e-3f ? d / r : Vec3(0.f);
}

bool CraneController::caughtRefuses(const char* motion, Vec3 move, float limit) {
  if (limit <= 0.f || !loadCaught()) return false;
  Vec3 pull = ropeHold();
  pull.y = 0.f;
  const float holdBack = -glm::dot(pull, move);
  if (!(holdBack > limit)) return false;
  const int64_t frame = time().frameCount;
  if (frame > lastCaughtFrame_ + 1)
    logLine(std::string(kCaughtMessage) + ": " + motion + " stalled, the rope holds the boom tip back with " +
            std::to_string(static_cast<int>(holdBack)) + " N");
  lastCaughtFrame_ = frame;
  if (InfoPanelCrane* p = InfoPanelCraneScript.get()) p->showMessage(kCaughtMessage);
  return true;
}

bool CraneController::slewCaught(float sign) {
  if (slewTorque <= 0.f || !arrowToHook || !rotationCrane) return false;
  Vec3 arm = arrowToHook->node().position() - rotationCrane->node().position();
  arm.y = 0.f;
  const float radius = glm::length(arm);
  // A positive slew turns about the vertical: the tip runs along up × arm.
  const Vec3 along = radius > 0.f ? sign * glm::cross(kUp, arm / radius) : Vec3(0.f);
  return caughtRefuses("slew", along, slewTorque / std::max(radius, kShortestArm));
}

}  // namespace og
