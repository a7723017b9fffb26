#pragma once
// An obstacle that counts the player's collisions, sounds the alarm and fails the mission at the
// fourth one. After a counted collision it rests for three seconds.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class ParkingManager;

class CollisionItem : public Component {
 public:
  /// The mission manager on the object tagged "Manager", found at start.
  Ref<ParkingManager> triggerManager;

  void start() override;
  void onCollisionEnter(const Collision& collision) override;

  /// True during the cool-down after a counted collision.
  bool coolingDown() const { return CanCollid; }

 private:
  Routine coolDown();
  bool CanCollid = false;
};

}  // namespace og
