#pragma once
// The safety net under every vehicle: should one still end up below the ground (through a gap in
// the site's boundary, or pushed out by a collision), it is put back where it last stood safely,
// upright and at rest, with one log line. It remembers that place every `sampleSeconds` while
// the vehicle is upright and not falling.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class FallRecovery : public Component {
 public:
  float lowestY = -5.f;        ///< world height below which the vehicle has left the ground
  float sampleSeconds = 0.5f;  ///< how often a safe place is remembered

  void start() override;
  void fixedUpdate() override;

  /// Times the vehicle was put back, for tests and the help overlay.
  int recoveries() const { return recoveries_; }

 private:
  bool safeNow() const;
  void putBack();

  Vec3 safePosition_{0.f};
  Quat safeRotation_ = identityQuat();
  float sinceSample_ = 0.f;
  int recoveries_ = 0;
};

}  // namespace og
