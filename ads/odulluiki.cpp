/*
 * Connects to the shared rewarded video at start and keeps it supplied: one request at once,
 * another after each closing. The reward only switches on the object in gir, if one is set.
 */
#include "ads/odulluiki.h"

#include "kit/car_physics_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace og {

void odulluiki::start() {
  (void)altin;
  reklamObjesi = &hookup_.connect(engine(), [this] { YeniReklamAl(); },
                                  [this](const AdReward& r) { OyuncuyuOdullendir(r); });
  // Must follow connect(), because requestRewarded does nothing while the pointer is null.
  YeniReklamAl();
  startRoutine("DelayedLookup", delayedLookup());
}

void odulluiki::onDestroy() { hookup_.disconnect(); }

Routine odulluiki::delayedLookup() {
  co_await seconds(2.f);
  cars = scene().findFirst<CarPhysicsController>();
}

void odulluiki::YeniReklamAl() { requestRewarded(engine(), reklamObjesi); }

void odulluiki::ac() { showRewarded(*this, reklamObjesi); }

void odulluiki::OyuncuyuOdullendir(const AdReward&) {
  if (SceneObject* g = gir.get()) g->setActive(true);
}

}  // namespace og
