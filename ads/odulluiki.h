#pragma once
// A rewarded video that shows a reward object when watched to the end.

#include "ads/rewarded_placement.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace og {

class odulluiki : public Component {
 private:
  int altin = 0;                           // kept from the design; nothing reads it
  RewardedVideo* reklamObjesi = nullptr;   // the SDK's shared object, not owned
  RewardedHookup hookup_;

 public:
  Ref<CarPhysicsController> cars;          ///< found 2 s after start; nothing uses it after
  Ref<SceneObject> gir;                    ///< shown as the reward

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
