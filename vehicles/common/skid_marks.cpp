/*
 * Watches one wheel's sideways slip and turns it into marks on the ground. SkidMarks::update
 * starts a skid through startSkid, which creates the mark and perhaps a road effect, and then
 * moves both to the wheel's place. SkidTrail, on the mark itself, samples the ground in
 * lateUpdate, after that move, and adds points to the line strip.
 */
#include "vehicles/common/skid_marks.h"

#include <cmath>
#include <string>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/physics_world.h"
#include "platform/render/line_strip.h"

namespace og {

// No wheel or no ground contact counts as zero slip, so a wheel in the air ends its skid.
float SkidMarks::slip() const {
  const PhysicsWheel* w = CorrespondingCollider.get();
  WheelHit hit;
  return w && w->getGroundHit(hit) ? hit.sidewaysSlip : 0.f;
}

int SkidMarks::markCount() const {
  int n = 0;
  for (const Ref<SceneObject>& m : marks_) n += m ? 1 : 0;
  return n;
}

// Empty entries are dropped only from the front; those behind a live one still count towards the
// cap.
void SkidMarks::keep(std::deque<Ref<SceneObject>>& list, SceneObject& made) {
  while (!list.empty() && !list.front()) list.pop_front();
  list.push_back(Ref<SceneObject>(&made));
  // At least one entry is kept, so a maxMarks of 0 does not destroy the mark just added.
  const size_t cap = static_cast<size_t>(maxMarks > 1 ? maxMarks : 1);
  while (list.size() > cap) {
    if (SceneObject* old = list.front().get()) scene().destroy(*old);
    list.pop_front();
  }
}

bool SkidMarks::startSkid() {
  const Vec3 p = node().position();
  const Quat q = node().rotation();
  SceneObject* mark = skidMarkPrefab.empty() ? nullptr : scene().instantiate(skidMarkPrefab, p, q, &object());
  if (!mark) return false;
  mark->setName("skid");
  skid = Ref<SceneObject>(mark);
  keep(marks_, *mark);
  const PhysicsWheel* w = CorrespondingCollider.get();
  WheelHit hit;
  const bool onRoad = w && w->getGroundHit(hit) && hit.collider && hit.collider->object().compareTag("Road");
  if (onRoad && !roadFX.empty()) {
    SceneObject* fx = scene().instantiate(roadFX, p, q, &object());
    if (!fx) return false;
    road = Ref<SceneObject>(fx);
    keep(roads_, *fx);
  }
  return true;
}

void SkidMarks::update() {
  const float s = slip();
  if (debug) logLine(std::to_string(s));
  // The sign is ignored, so both sides count. With the defaults, 0.09 starts or moves a mark, 0.03
  // does neither and leaves the state alone, and 0.01 ends the skid.
  if (std::abs(s) > onSlip) {
    if (skiding) {
      // The mark leaves the wheel for the world and follows it there while the skid lasts.
      const Vec3 p = node().position();
      for (SceneObject* o : {skid.get(), road.get()}) {
        if (!o) continue;
        o->node().setParent(nullptr, true);
        o->node().setPosition(p);
      }
    } else if (startSkid()) {
      skiding = true;
    }
  } else if (std::abs(s) <= offSlip) {
    skiding = false;
  }
}

Vec3 SkidTrail::groundPoint() const {
  // The mark follows the wheel's centre; the trail lies on whatever is under it.
  const Vec3 p = node().position();
  RaycastHit hit;
  // Looks 3 metres down; on a miss the point stays at the mark's own height plus lift.
  if (scene().system<PhysicsWorld>().raycast(p, -kUp, 3.f, hit)) return hit.point + Vec3(0.f, lift, 0.f);
  return p + Vec3(0.f, lift, 0.f);
}

void SkidTrail::start() {
  if (LineStrip* line = object().getComponent<LineStrip>()) {
    line->useWorldSpace = true;
    line->positions = {groundPoint()};
  }
}

void SkidTrail::lateUpdate() {
  LineStrip* line = object().getComponent<LineStrip>();
  if (!line || line->positionCount() >= maxPoints) return;
  // A mark left lying where its skid ended would only find the same ground again, every frame.
  const uint64_t version = node().version();
  if (version == castVersion_) return;
  castVersion_ = version;
  const Vec3 at = node().position();
  // castAt_ starts as NaN, which equals nothing, so the first look is never skipped here.
  if (at == castAt_ && !line->positions.empty()) return;
  castAt_ = at;
  const Vec3 p = groundPoint();
  // Distance is measured from the last stored point, so short moves add up: with 0.25 spacing and
  // 0.1 m moves in a line, the third adds a point.
  if (line->positions.empty() || glm::distance(line->positions.back(), p) >= spacing) line->positions.push_back(p);
}

}  // namespace og
