#pragma once
// A parked car among the obstacles: counts collisions like any collision item, and at the first
// counted one starts blinking its alarm lights and sounding its own alarm.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class Light;
}

namespace og {

class ParkingManager;

class CollisionItemCar : public Component {
 public:
  Ref<ParkingManager> triggerManager;

 private:
  bool CanCollid = false;

 public:
  std::vector<Ref<Light>> AlarmLights;
  /// Blink interval of the alarm lights, in seconds.
  float AlarmDelay = 0.f;

  void start() override;
  void onCollisionEnter(const Collision& collision) override;

  /// True during the cool-down after a counted collision.
  bool coolingDown() const { return CanCollid; }

 private:
  Routine CarAlarm();
  Routine coolDown();
};

}  // namespace og
