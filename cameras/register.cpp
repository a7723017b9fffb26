#include "cameras/register.h"

#include "cameras/camera_orbit_car.h"
#include "crane/key_controller.h"
#include "platform/core/engine.h"
#include "platform/content/registry.h"

namespace og {

void registerCameraComponents(Registry& r) {
  r.add<CameraOrbitCar>("CameraOrbitCar")
      .field("keyControllerScript", &CameraOrbitCar::keyControllerScript, Required)
      .field("truckCam", &CameraOrbitCar::truckCam)
      .field("craneCam", &CameraOrbitCar::craneCam)
      .field("distance", &CameraOrbitCar::distance)
      .field("cameraCraneTruck", &CameraOrbitCar::cameraCraneTruck);
}

}  // namespace og
