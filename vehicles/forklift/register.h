#pragma once
// Declares the forklift's components to the content registry.

namespace og {
class Registry;
/// Adds Moveliftcar.
void registerForkliftComponents(Registry& r);
}  // namespace og
