/*
 * Overwrites the drive-train controller's engine power, top speed and brake power with table
 * entries, chosen by the selected vehicle's stored upgrade levels. A vehicle without a controller
 * is left alone.
 */
#include "garage/upgrade_loader.h"

#include "kit/drive_train.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"

namespace og {

namespace {

// A level the table has no entry for leaves the value as it is.
void setFromTable(float& value, const std::vector<float>& table, int level) {
  // With 3 entries, levels 0 to 2 replace the value; 3 does not.
  if (level >= 0 && level < static_cast<int>(table.size())) value = table[static_cast<size_t>(level)];
}

}  // namespace

void UpgradeLoader::start() {
  const std::string& sceneName = engine().activeSceneName();
  // Matches any part of the name, case included, so a level named "GarageYard" would keep stock
  // values too.
  if (sceneName.find("Garage") != std::string::npos) return;
  if (sceneName.find("Menu") != std::string::npos) return;
  truck = object().getComponent<DriveTrainController>();
  DriveTrainController* t = truck.get();
  if (!t) return;
  const PrefStore& prefs = *engine().prefs;
  const int id = prefs.getInt(keys::truckId());
  setFromTable(t->enginePower, enginePower, prefs.getInt(keys::engine(id)));
  setFromTable(t->maxSpeed, maxSpeed, prefs.getInt(keys::speed(id)));
  setFromTable(t->brakePower, brakeUpgrade, prefs.getInt(keys::brake(id)));
}

}  // namespace og
