#pragma once
// Declares the driving components to the content registry.

namespace og {
class Registry;
/// Adds CarControllerCrane, CarControllerTruck, CarControllerEX and UISpeedTractor.
void registerDrivingComponents(Registry& r);
}  // namespace og
