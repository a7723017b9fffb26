#pragma once
// Registers the trailer components.

namespace og {
class Registry;
void registerTrailerComponents(Registry& r);
}  // namespace og
