#include "kit/drive_train.h"

#include "platform/content/registry.h"

namespace og {

void registerDriveTrainComponents(Registry& r) {
  r.add<DriveTrainController>("DriveTrainController")
      .field("enginePower", &DriveTrainController::enginePower)
      .field("maxSpeed", &DriveTrainController::maxSpeed)
      .field("brakePower", &DriveTrainController::brakePower);
}

}  // namespace og
