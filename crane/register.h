#pragma once
// Declares the crane components to the content registry.

namespace og {
class Registry;
/// Adds KeyController, CraneController, HookCrane, Props, InfoPanelCrane, ONOFFTruckCrane,
/// CamCabine and Cabin.
void registerCraneComponents(Registry& r);
}  // namespace og
