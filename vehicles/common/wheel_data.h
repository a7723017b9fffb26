#pragma once
// One wheel of a wheeled vehicle: the visual model and the physics wheel it follows.

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class PhysicsWheel;

struct WheelData {
  Ref<SceneObject> wheelTransform;  ///< visual wheel model
  Ref<PhysicsWheel> col;            ///< the physics wheel it follows
  Vec3 wheelStartPos{0.f};          ///< model's local position when the record was made (y used)
  float rotation = 0.f;             ///< spin angle, degrees in [0, 360)
};

/// A record for `wheel` following `col`, starting from the model's current local position.
WheelData SetupWheels(SceneObject* wheel, PhysicsWheel* col);

/// The spin angle after one physics step `h` at `rpm`, in [0, 360).
float SpinAngle(float rotation, float h, float rpm);

}  // namespace og
