#pragma once
// Declares the parts every machine shares to the content registry.

namespace og {
class Registry;
/// Adds CarControllerEX, UISpeedTractor, CamCabine, Cabin and RearArron.
void registerCommonVehicleComponents(Registry& r);
}  // namespace og
