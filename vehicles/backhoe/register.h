#pragma once
// Declares the backhoe loader's front attachment to the content registry.

namespace og {
class Registry;
/// Adds FrontArrow, FrontBucket and Ticks (the rear arm is with the parts every machine shares).
void registerBackhoeComponents(Registry& r);
}  // namespace og
