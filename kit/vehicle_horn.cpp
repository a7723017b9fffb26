/*
 * Plays the horn fitted to the selected truck. Each press reads the truck index and then that
 * truck's horn index from the store, so a newly fitted horn sounds without a reload.
 */
#include "kit/vehicle_horn.h"

#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/pref_store.h"
#include "progress/keys.h"

namespace og {

std::string VehicleHorn::fittedClip() const {
  const PrefStore& prefs = *engine().prefs;
  const int item = prefs.getInt(keys::hornId(prefs.getInt(keys::truckId())));
  // A stored index may have no clip in this list; the empty string tells Honk to stay silent.
  if (item < 0 || item >= static_cast<int>(hornClips.size())) return "";
  return hornClips[static_cast<size_t>(item)];
}

void VehicleHorn::Honk() {
  SoundEmitter* e = emitter.get();
  // Looked up on each press and not written back to the field.
  if (!e) e = object().getComponent<SoundEmitter>();
  const std::string clip = fittedClip();
  if (e && !clip.empty()) e->playOneShot(clip);
}

void registerVehicleHornComponents(Registry& r) {
  r.add<VehicleHorn>("VehicleHorn")
      .field("hornClips", &VehicleHorn::hornClips, ContentName::Sound)
      .field("emitter", &VehicleHorn::emitter)
      .op("Honk", &VehicleHorn::Honk);
}

}  // namespace og
