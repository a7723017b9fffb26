#include "vehicles/common/wheel_data.h"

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
  // Repeat keeps the angle inside [0, 360), also when a tiny negative step rounds up.
  return Repeat(rotation + h * rpm * 360.f / 60.f, 360.f);
}

}  // namespace og
