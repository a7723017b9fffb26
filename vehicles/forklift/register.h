#pragma once
// Declares the forklift's components to the content registry.

namespace og {
class Registry;
/// Adds FrontLift and Moveliftcar.
void registerForkliftComponents(Registry& r);
}  // namespace og
