#pragma once
// The ad placements' settings, read from the "ads" section of the settings file.

#include "kit/ad_sdk.h"

namespace og {

/// Unit identifiers, the mediation key and the stand-in's scripted load delay and failures.
AdSettings readAdSettings(Engine& engine);

}  // namespace og
