#pragma once
// Declares the camera components to the content registry.

namespace og {
class Registry;
/// Adds CameraOrbitCar.
void registerCameraComponents(Registry& r);
}  // namespace og
