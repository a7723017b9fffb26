#include "ads/banner.h"

#include "ads/ads_switch.h"
#include "platform/core/engine.h"

namespace og {

void banner::start() {
  (void)reklamDurumu;
  if (adsSwitchedOff(engine())) return;
  LocalAdSdk& sdk = LocalAdSdk::of(engine());
  reklamObjesi = sdk.createBanner(sdk.settings().bannerUnit, AdPosition::Top);
  reklamObjesi->load(AdRequest{});
  reklamObjesi->show(scene());
}

// The banner goes with its component, not at the next scene's start.
void banner::onDestroy() { reklamObjesi.reset(); }

}  // namespace og
