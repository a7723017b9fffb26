#pragma once
// Stand-in for the mission kit's vehicle selector: shows one vehicle of its list and stores the
// chosen index under "TruckID".

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class Registry;

class VehicleSelector : public Component {
 public:
  /// One model per vehicle index.
  std::vector<Ref<SceneObject>> vehicles;

  /// Shows the stored vehicle.
  void start() override;
  /// Selects vehicle `id`; an index outside the list is refused.
  void Select(int id);
  void Next();
  void Previous();

 private:
  void show(int id);
};

void registerVehicleSelectorComponents(Registry& r);

}  // namespace og
