/*
 * Holds one interstitial at a time. Start loads the first, and its closed event calls YeniReklamAl
 * again, which makes the next. Showing is a separate routine that waits for whichever interstitial
 * is current.
 */
#include "ads/reklam_interstitial.h"

#include "ads/ads_switch.h"
#include "platform/core/engine.h"

namespace og {

void ReklamInterstitial::start() { YeniReklamAl(); }

void ReklamInterstitial::onDestroy() {
  closedHandler_.reset();
  reklamObjesi.reset();
}

void ReklamInterstitial::YeniReklamAl() {
  LocalAdSdk& sdk = LocalAdSdk::of(engine());
  closedHandler_.reset();
  reklamObjesi = sdk.createInterstitial(sdk.settings().interstitialUnit);
  closedHandler_ = reklamObjesi->closed.subscribe([this] { YeniReklamAl(); });
  reklamObjesi->load(AdRequest{});
}

void ReklamInterstitial::ReklamAc(bool goster) {
  if (!goster) return;
  logLine("Çalıştı");
  // One pending show at a time; the wait ends with the scene like every timed sequence.
  if (isRoutineRunning("ReklamiGoster")) return;
  startRoutine("ReklamiGoster", ReklamiGoster());
}

Routine ReklamInterstitial::ReklamiGoster() {
  for (;;) {
    // Checked again on every frame of the wait, so switching advertisements off also cancels a
    // show that is already pending.
    if (adsSwitchedOff(engine())) co_return;
    if (reklamObjesi && reklamObjesi->isLoaded()) {
      reklamObjesi->show(scene());
      co_return;
    }
    co_await nextFrame();
  }
}

}  // namespace og
