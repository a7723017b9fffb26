/*
 * Carries the steps shared by the rewarded placements: connect first, then request, then show. The
 * switch is consulted when showing, not when loading.
 */
#include "ads/rewarded_placement.h"

#include "ads/ads_switch.h"
#include "platform/core/engine.h"

namespace og {

RewardedVideo& RewardedHookup::connect(Engine& engine, std::function<void()> onClosed,
                                       std::function<void(const AdReward&)> onRewarded) {
  LocalAdSdk& sdk = LocalAdSdk::of(engine);
  sdk.initialize([] {});
  RewardedVideo& video = sdk.rewardedVideo();
  // The handlers are kept as members so that disconnect() can release them; the placements'
  // callbacks capture their own component.
  closedHandler = video.closed.subscribe(std::move(onClosed));
  rewardedHandler = video.rewarded.subscribe(std::move(onRewarded));
  return video;
}

void requestRewarded(Engine& engine, RewardedVideo* video) {
  if (video) video->load(AdRequest{}, LocalAdSdk::of(engine).settings().rewardedUnit);
}

void showRewarded(Component& placement, RewardedVideo* video) {
  if (!video || adsSwitchedOff(placement.engine())) return;
  video->show(placement.scene());
  placement.logLine("sistem geldi");
}

}  // namespace og
