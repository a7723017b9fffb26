#pragma once
// A rewarded video that moves the player on: watched to the end, the family of the scene being
// played advances to its next level and the scene reloads.

#include "ads/rewarded_placement.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace og {

class odullu : public Component {
 private:
  int altin = 0;                           // kept from the design; nothing reads it
  RewardedVideo* reklamObjesi = nullptr;   // the SDK's shared object, not owned
  RewardedHookup hookup_;

 public:
  Ref<CarPhysicsController> cars;          ///< found 2 s after start; nothing uses it after

  void start() override;
  void onDestroy() override;
  /// Closed handler: requests the next video.
  void YeniReklamAl();
  /// Button: shows the rewarded video.
  void ac();
  /// Rewarded handler.
  void OyuncuyuOdullendir(const AdReward& reward);
  /// The other button of the pair; does nothing.
  void ceza() {}

 private:
  Routine delayedLookup();
};

}  // namespace og
