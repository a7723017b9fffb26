#pragma once
// Declares the people on foot to the content registry.

namespace og {
class Registry;
/// Adds CharacterControl and WalkSwitch.
void registerCharacterComponents(Registry& r);
}  // namespace og
