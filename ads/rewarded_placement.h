#pragma once
// What the two rewarded-video placements share: the SDK's one rewarded-video object, their
// closed and rewarded handlers (removed when the placement ends, so a reloaded scene does not
// reward twice), the load request and the delayed look-up of the car controller.

#include <functional>

#include "kit/ad_sdk.h"
#include "platform/core/component.h"

namespace og {

class CarPhysicsController;

struct RewardedHookup {
  AdSubscription closedHandler;
  AdSubscription rewardedHandler;

  /// Initialises the SDK, takes its rewarded-video object and subscribes both handlers.
  RewardedVideo& connect(Engine& engine, std::function<void()> onClosed, std::function<void(const AdReward&)> onRewarded);
  void disconnect() {
    closedHandler.reset();
    rewardedHandler.reset();
  }
};

/// Loads a rewarded video with the settings' unit identifier.
void requestRewarded(Engine& engine, RewardedVideo* video);
/// Shows it without checking that one has loaded, unless advertisements are off.
void showRewarded(Component& placement, RewardedVideo* video);

}  // namespace og
