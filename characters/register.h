#pragma once
// Declares the people on foot to the content registry.

namespace og {
class Registry;
/// Adds CharacterControl.
void registerCharacterComponents(Registry& r);
}  // namespace og
