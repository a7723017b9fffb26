#pragma once
// Declares the power panel to the content registry.

namespace og {
class Registry;
/// Adds ONOFFTruckCrane.
void registerPowerPanelComponents(Registry& r);
}  // namespace og
