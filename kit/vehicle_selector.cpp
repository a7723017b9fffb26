/*
 * Keeps one vehicle model of a list visible and its index in the preference store. Next and
 * Previous work out a neighbour of the stored index and go through Select, which checks, stores
 * and shows it.
 */
#include "kit/vehicle_selector.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"

namespace og {

void VehicleSelector::start() { show(engine().prefs->getInt(keys::truckId())); }

void VehicleSelector::Select(int id) {
  if (id < 0 || id >= static_cast<int>(vehicles.size())) {
    logLine("mission kit stand-in: no vehicle " + std::to_string(id));
    return;
  }
  engine().prefs->setInt(keys::truckId(), id);
  show(id);
}

void VehicleSelector::Next() {
  if (vehicles.empty()) return;
  const int n = static_cast<int>(vehicles.size());
  Select((engine().prefs->getInt(keys::truckId()) + 1) % n);
}

// Adding n before the remainder keeps the result from going negative: with 3 vehicles, 0 gives (0
// + 3 - 1) % 3 = 2.
void VehicleSelector::Previous() {
  if (vehicles.empty()) return;
  const int n = static_cast<int>(vehicles.size());
  Select((engine().prefs->getInt(keys::truckId()) + n - 1) % n);
}

// Sets each model on or off in one pass; an index outside the list, as start may read from the
// store, hides them all.
void VehicleSelector::show(int id) {
  for (size_t i = 0; i < vehicles.size(); ++i)
    if (SceneObject* o = vehicles[i].get()) o->setActive(static_cast<int>(i) == id);
}

void registerVehicleSelectorComponents(Registry& r) {
  r.add<VehicleSelector>("VehicleSelector")
      .field("vehicles", &VehicleSelector::vehicles)
      .op("Select", &VehicleSelector::Select)
      .op("Next", &VehicleSelector::Next)
      .op("Previous", &VehicleSelector::Previous);
}

}  // namespace og
