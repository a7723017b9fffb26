#pragma once
// Declares the mission components (manager, triggers, collision items, guide light, camera
// switcher and objectives) to the content registry.

namespace og {
class Registry;
}

namespace og {

/// Adds every mission component type with its fields and operations.
void registerMissionComponents(Registry& r);

}  // namespace og
