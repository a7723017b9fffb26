#pragma once
// Declares the ad placements and the promotion picture slots to the content registry.

namespace og {
class Registry;
/// Adds banner, ReklamInterstitial, odullu, odulluiki, RonSrc and ChangeImage to ChangeImage4.
void registerAdComponents(Registry& r);
}  // namespace og
