#pragma once
// Declares the level lists, level loaders, result screens and menu components for content.

namespace og {
class Registry;
}

namespace og {

/// Adds every menu-side component of the game flow to `r`.
void registerMenuComponents(Registry& r);

}  // namespace og
