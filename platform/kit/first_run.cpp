/*
 * Seeds the preference store with a new player's starting values, once, when the component starts.
 * The "FirstRun" key serves as the marker that decides between writing everything and writing
 * nothing.
 */
#include "platform/kit/first_run.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og {

void FirstRunValues::start() {
  PrefStore* prefs = engine().prefs;
  if (!prefs) {
    logLine("mission kit stand-in: no preference store, first-run values skipped");
    return;
  }
  if (prefs->getInt("FirstRun") == 3) {
    logLine("mission kit stand-in: first-run values already written");
    return;
  }
  // Any stored marker other than 3 leads here, so changing the number makes existing installs run
  // the whole block again and overwrites their coins and levels.
  prefs->setInt("FirstRun", 3);
  prefs->setInt("TruckLevelNum", 1);
  // The other families need their first level open too, or their lists refuse it on a fresh install.
  prefs->setInt("TruckLevelNumvinc", 1);
  prefs->setInt("TruckLevelNumforklift", 1);
  prefs->setInt("TruckLevelNumTraktor", 1);
  prefs->setInt("TruckColor0", 0);
  prefs->setInt("TruckColor1", 1);
  prefs->setInt("AmbientSound", 3);
  prefs->setInt("Coins", startingCoins);
  prefs->setInt("LevelXP", 1);
  // The digit comes first in these keys: t = 0 writes "0Exhaust0", "0Guard0" and "0Horn0".
  for (int t = 0; t <= 9; ++t) {
    const std::string vehicle = std::to_string(t);
    prefs->setInt(vehicle + "Exhaust0", 3);
    prefs->setInt(vehicle + "Guard0", 3);
    prefs->setInt(vehicle + "Horn0", 3);
  }
  logLine("mission kit stand-in: first run, starting values written (coins " + std::to_string(startingCoins) + ")");
}

void registerFirstRunComponents(Registry& r) {
  r.add<FirstRunValues>("FirstRunValues").field("startingCoins", &FirstRunValues::startingCoins);
}

}  // namespace og
