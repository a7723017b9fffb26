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

}  // namespace og
