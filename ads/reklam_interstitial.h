#pragma once
// Keeps an interstitial loaded and shows it on request; closing one loads the next.

#include <memory>

#include "kit/ad_sdk.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace og {

class ReklamInterstitial : public Component {
 private:
  std::unique_ptr<InterstitialAd> reklamObjesi;
  AdSubscription closedHandler_;

 public:
  void start() override;
  void onDestroy() override;
  /// Closed handler: replaces the interstitial with a freshly loading one.
  void YeniReklamAl();
  /// Shows the interstitial once it has loaded (true); false does nothing.
  void ReklamAc(bool goster);

  const InterstitialAd* current() const { return reklamObjesi.get(); }

 private:
  Routine ReklamiGoster();
};

}  // namespace og
