#pragma once
// Whether the player has switched advertisements off ("ads" = 1): then no placement shows
// anything, even before the menu's switch hides the advertising object.

namespace og {
class Engine;
bool adsSwitchedOff(const Engine& engine);
}  // namespace og
