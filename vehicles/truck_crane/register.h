#pragma once
// Declares the truck crane's components to the content registry.

namespace og {
class Registry;
/// Adds CarControllerCrane, CraneController, InfoPanelCrane, HookCrane and Props.
void registerTruckCraneComponents(Registry& r);
}  // namespace og
