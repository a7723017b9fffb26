#pragma once
// Declares the towing truck's components to the content registry.

namespace og {
class Registry;
/// Adds CarControllerTruck.
void registerTowTruckComponents(Registry& r);
}  // namespace og
