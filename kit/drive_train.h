#pragma once
// Stand-in for the car-physics package's drive-train controller, as far as the garage reaches
// it: the three values the bought upgrades replace when a level starts.

#include "platform/core/component.h"

namespace og {

class Registry;

class DriveTrainController : public Component {
 public:
  float enginePower = 1000.f;
  /// Top speed, km/h.
  float maxSpeed = 60.f;
  float brakePower = 1500.f;
};

void registerDriveTrainComponents(Registry& r);

}  // namespace og
