// The load moment limiter: the chart's rating for where the hook is, the load on the rope, and
// the motions refused at the limit.
#include "vehicles/truck_crane/crane_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/sound_emitter.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "vehicles/truck_crane/hook_crane.h"
#include "vehicles/truck_crane/info_panel_crane.h"

namespace og {

namespace {
constexpr float kSetTolerance = 0.02f;    // m from a beam's or jack's end
constexpr float kTautSlack = 0.15f;       // m of rope short of its length still counts as taut
constexpr float kReadingSmoothing = 0.3f; // seconds
const Vec3 kRopeEndOnHook{0.f, 0.62f, 0.f};
}  // namespace

bool CraneController::onOutriggers() const {
  auto* self = const_cast<CraneController*>(this);
  for (int i = 0; i < 4; ++i) {
    Corner r = self->rack(i), s = self->support(i);
    const SceneObject* beam = r.node->get();
    const SceneObject* jack = s.node->get();
    if (!beam || !jack) return false;
    if (glm::length(beam->node().localPosition() - *r.a) > kSetTolerance) return false;
    if (glm::length(jack->node().localPosition() - *s.a) > kSetTolerance) return false;
  }
  return true;
}

float CraneController::ratedLoad(float radius, float boomLength, bool outriggers, float slewDeg) const {
  if (loadChart.empty()) return 0.f;
  const LoadChartRow* row = &loadChart.back();
  for (const LoadChartRow& r : loadChart)
    if (boomLength <= r.boomLength + 0.01f) {
      row = &r;
      break;
    }
  const std::vector<float>& rated = outriggers ? row->outriggers : row->tyres;
  float kg = 0.f;
  for (size_t i = 0; i < row->radius.size() && i < rated.size(); ++i)
    if (radius <= row->radius[i] + 0.01f) {
      kg = rated[i];
      break;
    }
  if (180.f - std::abs(slewDeg) <= rearSectorDegrees) kg *= rearSectorFactor;
  return kg;
}

bool CraneController::ropeEnds(Vec3& top, Vec3& end) const {
  const SceneObject* h = hook.get();
  const SixDofJoint* j = hookRope();
  if (!j || !arrowToHook) return false;
  top = j->active() ? arrowToHook->node().transformPoint(j->connectedAnchor) : arrowToHook->node().position();
  end = h->node().transformPoint(kRopeEndOnHook);
  return true;
}

bool CraneController::ropeTaut() const {
  Vec3 top, end;
  if (!ropeEnds(top, end)) return false;
  // Measured against the rope the joint holds now: the winch sets it as it turns.
  return glm::length(end - top) >= hookRope()->linearLimit.limit - kTautSlack;
}

void CraneController::measureLoadMoment() {
  LoadMoment m;
  const SceneObject* tip = arrowToHook ? &arrowToHook->object() : nullptr;
  if (tip && rotationCrane) {
    const Vec3 d = tip->node().position() - rotationCrane->node().position();
    m.radius = std::sqrt(d.x * d.x + d.z * d.z);
  }
  if (tip && arrow0) m.boomLength = glm::length(tip->node().position() - arrow0->node().position());
  m.outriggers = onOutriggers();
  // The rope weighs the hook block and what is tied on while it is taut: a load on the ground
  // reads in full as soon as the rope would lift it.
  float load = 0.f;
  if (ropeTaut()) {
    if (const HookCrane* hc = hookCraneScript.get()) load += hc->blockMass() + hc->loadMass();
  }
  const float k = std::min(1.f, time().deltaTime / kReadingSmoothing);
  m.load = load > moment_.load ? load : moment_.load + (load - moment_.load) * k;  // weighs at once, lets go slowly
  m.rated = ratedLoad(m.radius, m.boomLength, m.outriggers, slewDegrees());
  if (!loadChart.empty() && m.load > 0.f) m.percent = m.rated > 0.f ? 100.f * m.load / m.rated : 999.f;
  moment_ = m;
}

bool CraneController::limitRefuses(const char* motion) {
  if (loadChart.empty() || moment_.percent < 100.f) return false;
  const std::string message = std::string("Load moment limit: ") + motion + " stopped";
  InfoPanelCrane* p = InfoPanelCraneScript.get();
  if (!p || p->message() != message) logLine(message + " at " + std::to_string(static_cast<int>(moment_.percent)) + " %");
  if (p) p->showMessage(message);
  return true;
}

bool CraneController::slewRefused(float sign) {
  if (loadChart.empty() || moment_.percent < 100.f || rearSectorDegrees <= 0.f) return false;
  const float now = slewDegrees();
  float next = now + sign * speedRotationCrane * dt();
  if (next > 180.f) next -= 360.f;
  if (next <= -180.f) next += 360.f;
  auto overRear = [this](float deg) { return 180.f - std::abs(deg) <= rearSectorDegrees; };
  return overRear(now) && !overRear(next) && limitRefuses("slew");
}

void CraneController::showLoadMoment() {
  if (loadChart.empty()) return;
  if (InfoPanelCrane* p = InfoPanelCraneScript.get())
    p->showLoadMoment(moment_.radius, moment_.boomLength, moment_.outriggers, moment_.load, moment_.rated, moment_.percent);
  const bool warn = moment_.percent >= limiterWarnPercent;
  if (warn == warning_) return;
  warning_ = warn;
  if (warn) logLine("load moment warning at " + std::to_string(static_cast<int>(moment_.percent)) + " %");
  if (SoundEmitter* a = limiterAlarm.get()) {
    if (warn) {
      a->loop = true;
      a->play();
    } else {
      a->stop();
    }
  }
}

}  // namespace og
