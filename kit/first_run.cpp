/*
 * Seeds a fresh preference store with starting values, guarded by a flag kept in that same store,
 * so later starts leave the player's progress alone.
 */
#include "kit/first_run.h"

#include <string>

#include "progress/keys.h"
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
  // Only kFlagOn counts as set up; with any other value the starting values are written over what
  // is there.
  if (prefs->getInt(keys::firstRun()) == keys::kFlagOn) {
    logLine("mission kit stand-in: first-run values already written");
    return;
  }
  prefs->setInt(keys::firstRun(), keys::kFlagOn);
  // Every family needs its first level open, or its list refuses it on a fresh install.
  for (const keys::Family& f : keys::families()) prefs->setInt(keys::levelNum(f), 1);
  // Vehicle 0 gets colour 0 and vehicle 1 colour 1, yellow and red in ColorLoader's default table.
  prefs->setInt(keys::truckColor(0), 0);
  prefs->setInt(keys::truckColor(1), 1);
  prefs->setInt(keys::ambientSound(), keys::kFlagOn);
  prefs->setInt(keys::coins(), startingCoins);
  prefs->setInt(keys::levelXP(), 1);
  // Marks item 0 of the three kinds for each t from 0 to 9, thirty keys in all.
  for (int t = 0; t <= 9; ++t) {
    prefs->setInt(keys::exhaust(t, 0), keys::kFlagOn);
    prefs->setInt(keys::guard(t, 0), keys::kFlagOn);
    prefs->setInt(keys::horn(t, 0), keys::kFlagOn);
  }
  logLine("mission kit stand-in: first run, starting values written (coins " + std::to_string(startingCoins) + ")");
}

void registerFirstRunComponents(Registry& r) {
  r.add<FirstRunValues>("FirstRunValues").field("startingCoins", &FirstRunValues::startingCoins);
}

}  // namespace og
