#pragma once
// On a drivable vehicle: puts the bought engine, speed and brake levels of the selected vehicle
// into its drive-train controller when a level starts. Garage and menu scenes keep the stock
// values.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class DriveTrainController;

class UpgradeLoader : public Component {
 public:
  /// Value per upgrade level 0, 1, 2, ...
  std::vector<float> enginePower;
  std::vector<float> maxSpeed;
  std::vector<float> brakeUpgrade;

  void start() override;

 private:
  Ref<DriveTrainController> truck;
};

}  // namespace og
