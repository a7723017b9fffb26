#pragma once
// A simple mover: throttle moves the object along its own forward axis and steering turns it
// about its own up axis. The amounts are worked out from the frame time in each frame step but
// applied in every physics step, so the speed follows the ratio of physics steps to frames.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class Movement : public Component {
 public:
  float speed = 10.f;        ///< units per second
  float rotateSpeed = 10.f;  ///< degrees per second
  Vec3 movement{0.f};        ///< this frame's step; only z is set
  float rotation = 0.f;      ///< this frame's turn, degrees

  void update() override;
  void fixedUpdate() override;
};

}  // namespace og
