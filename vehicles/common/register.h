#pragma once
// Declares the parts every machine shares to the content registry.

namespace og {
class Registry;
/// Adds CarControllerEX, UISpeedTractor, CamCabine and Cabin.
void registerCommonVehicleComponents(Registry& r);
}  // namespace og
