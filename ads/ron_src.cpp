/*
 * Starts mediation when the scene starts, taking the key from the same SDK settings that hold the
 * unit identifiers.
 */
#include "ads/ron_src.h"

#include "kit/ad_sdk.h"
#include "platform/core/engine.h"

namespace og {

void RonSrc::start() {
  LocalAdSdk& sdk = LocalAdSdk::of(engine());
  sdk.mediation().init(sdk.settings().mediationKey, {AdUnitKind::RewardedVideo, AdUnitKind::Interstitial,
                                                     AdUnitKind::Offerwall, AdUnitKind::Banner});
}

}  // namespace og
