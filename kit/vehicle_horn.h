#pragma once
// Stand-in for the mission kit's vehicle horn: sounds the horn fitted to the selected vehicle,
// T + "HornID" with T from "TruckID".

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class Registry;
class SoundEmitter;

class VehicleHorn : public Component {
 public:
  /// Clip per horn item.
  std::vector<std::string> hornClips;
  /// Unset: the emitter on this object.
  Ref<SoundEmitter> emitter;

  /// The fitted horn's clip, or "" when the stored item has none.
  std::string fittedClip() const;
  /// Button handler.
  void Honk();
};

void registerVehicleHornComponents(Registry& r);

}  // namespace og
