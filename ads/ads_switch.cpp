/*
 * Reads the stored switch; without a preference store, advertisements count as on.
 */
#include "ads/ads_switch.h"

#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"

namespace og {

bool adsSwitchedOff(const Engine& engine) { return engine.prefs && engine.prefs->getInt(keys::ads()) == 1; }

}  // namespace og
