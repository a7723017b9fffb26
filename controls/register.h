#pragma once
// Declares the key bindings and the help overlay to the content registry.

namespace og {
class Registry;
/// Adds KeyController, ControlsHelp, PlayerBindings and ControlsPage.
void registerControlsComponents(Registry& r);
}  // namespace og
