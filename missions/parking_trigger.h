#pragma once
// Corner trigger of a parking zone: holds one of the mission manager's corner flags while the
// player's vehicle (or its trailer) is inside.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class ParkingManager;

class ParkingTrigger : public Component {
 public:
  /// 1 to 4 select the manager's t0 to t3; any other value does nothing.
  int tNum = 0;
  Ref<ParkingManager> tManager;
  /// When set, the one trailer that holds the corner: a level that asks for one trailer is not
  /// finished with another. Empty: any trailer.
  Ref<SceneObject> trailer;

  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  void hold(Collider& other, bool inside);
};

}  // namespace og
