#pragma once
// The mission kit's garage and shop stand-ins, declared together.

namespace og {

class Registry;

/// Shop window, money counter, upgrade shop, vehicle selector, colour loader, vehicle horn and
/// the drive-train controller the upgrades go into.
void registerGarageKitComponents(Registry& r);

}  // namespace og
