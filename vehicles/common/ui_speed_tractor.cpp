/*
 * Maps a speed onto the needle's angle range and turns the gauge held in the scene's slot, which
 * each gauge fills with itself on start.
 */
#include "vehicles/common/ui_speed_tractor.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace og {

float UISpeedTractor::needleAngle(float speed, float min, float max) {
  // Halfway along the scale, such as 50 on [0, 100], gives 17.2 degrees.
  return Lerp(minSpeed, maxSpeed, InverseLerp(min, max, speed));
}

void UISpeedTractor::ShowSpeed(Scene& scene, float speed, float min, float max) {
  SpeedGaugeSlot* slot = scene.findSystem<SpeedGaugeSlot>();
  UISpeedTractor* g = slot ? slot->thisSpeed.get() : nullptr;
  if (!g) return;
  g->node().setEulerAngles(Vec3(0.f, 0.f, needleAngle(speed, min, max)));
}

void UISpeedTractor::start() { scene().system<SpeedGaugeSlot>().thisSpeed = this; }

}  // namespace og
