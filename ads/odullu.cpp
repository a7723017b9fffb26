#include "ads/odullu.h"

#include "kit/car_physics_controller.h"
#include "menus/result_actions.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "progress/keys.h"

namespace og {

void odullu::start() {
  (void)altin;
  reklamObjesi = &hookup_.connect(engine(), [this] { YeniReklamAl(); },
                                  [this](const AdReward& r) { OyuncuyuOdullendir(r); });
  YeniReklamAl();
  startRoutine("DelayedLookup", delayedLookup());
}

void odullu::onDestroy() { hookup_.disconnect(); }

Routine odullu::delayedLookup() {
  co_await seconds(2.f);
  cars = scene().findFirst<CarPhysicsController>();
}

void odullu::YeniReklamAl() { requestRewarded(engine(), reklamObjesi); }

void odullu::ac() { showRewarded(*this, reklamObjesi); }

void odullu::OyuncuyuOdullendir(const AdReward&) {
  // The family of the scene being played moves on, as its result screen would (the dozer family
  // only where no family plays), never unlocking past the new level.
  const keys::Family& family = keys::familyOfScene(engine().activeSceneName());
  const int unlocked = advanceFamily(engine(), family);
  engine().loadScene(engine().activeSceneName());
  logLine("levelsuan" + std::to_string(unlocked));
}

}  // namespace og
