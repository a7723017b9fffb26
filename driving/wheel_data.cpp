#include "driving/wheel_data.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/physics/physics_wheel.h"

namespace og {

WheelData SetupWheels(SceneObject* wheel, PhysicsWheel* col) {
  WheelData w;
  w.wheelTransform = wheel;
  w.col = col;
  w.wheelStartPos = wheel ? wheel->node().localPosition() : Vec3(0.f);
  w.rotation = 0.f;
  return w;
}

float SpinAngle(float rotation, float h, float rpm) {
  const float r = Repeat(rotation + h * rpm * 360.f / 60.f, 360.f);
  // A tiny negative step rounds up to a whole turn in float; that is the start of the turn.
  return r >= 360.f ? 0.f : r;
}

}  // namespace og
