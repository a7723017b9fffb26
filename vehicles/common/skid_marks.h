#pragma once
// Leaves a skid mark behind a wheel while it slides sideways, and a road effect when the wheel
// slides on a road. A skid starts above `onSlip` and ends at `offSlip` or below; in between the
// last state holds. Each wheel keeps at most `maxMarks` marks (and as many road effects) and
// removes its oldest first, so a long drive does not fill memory.

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace og {

class PhysicsWheel;

class SkidMarks : public Component {
 public:
  Ref<PhysicsWheel> CorrespondingCollider;  ///< the wheel watched
  std::string skidMarkPrefab;               ///< template of the mark made when a skid starts
  float onSlip = 0.07f;                     ///< sideways slip above which a skid starts or goes on
  float offSlip = 0.01f;                    ///< sideways slip at or below which a skid ends
  bool debug = false;                       ///< log the slip every frame
  bool skiding = false;
  Ref<SceneObject> skid;                    ///< mark of the current or last skid
  Ref<SceneObject> road;                    ///< road effect of the current or last skid
  std::string roadFX;                       ///< template of the road effect
  int maxMarks = 24;                        ///< marks kept per wheel, oldest removed first

  void update() override;

  /// Marks of this wheel still in the scene, oldest first.
  int markCount() const;

 private:
  float slip() const;
  bool startSkid();
  void keep(std::deque<Ref<SceneObject>>& list, SceneObject& made);
  std::deque<Ref<SceneObject>> marks_, roads_;
};

/// On a skid-mark template: while the mark follows its wheel, each stretch of `spacing` metres
/// adds a point to the mark's line strip, up to `maxPoints`; the trail stays when the skid ends.
class SkidTrail : public Component {
 public:
  float spacing = 0.25f;  ///< metres between points
  int maxPoints = 64;     ///< the trail stops growing here
  float lift = 0.03f;     ///< height above the wheel's contact, against z-fighting

  void start() override;
  void lateUpdate() override;

 private:
  Vec3 groundPoint() const;
  uint64_t castVersion_ = 0;  // node version and place of the last look at the ground
  Vec3 castAt_{NAN};
};

}  // namespace og
