#pragma once
// A steady world-space force and torque on the body of this object, every physics step.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class ConstantForce : public Component {
 public:
  /// Newtons, world axes.
  Vec3 force{0.f};
  /// Newton-metres, world axes.
  Vec3 torque{0.f};

  void fixedUpdate() override;

 private:
  Vec3 goodForce_{0.f}, goodTorque_{0.f};
  bool refused_ = false;
};

}  // namespace og
