#pragma once

namespace og {

class Registry;

/// Declares the settings page and the garage's components.
void registerGarageComponents(Registry& r);

}  // namespace og
