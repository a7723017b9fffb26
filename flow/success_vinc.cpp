/*
 * Handles the crane result screen. Continue advances the crane family and reloads the current
 * scene, while Retry only reloads it, so the same level comes back.
 */
#include "flow/success_vinc.h"

#include "flow/result_actions.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace og::flow {

void successvinc::start() { startRoutine("findManager", findManager()); }

Routine successvinc::findManager() {
  // ActiveHelper depends on the lookup after this wait and does nothing before it.
  co_await endOfFrame();
  if (SceneObject* o = scene().findWithTag("Manager")) manager = o->getComponent<ParkingManager>();
}

void successvinc::ActiveHelper() {
  ParkingManager* m = manager.get();
  if (!m) return;
  if (SceneObject* helper = m->Helper.get()) helper->setActive(!helper->activeSelf());
}

void successvinc::Continue() {
  advanceFamily(engine(), keys::family(keys::FamilyId::Crane));
  engine().loadScene(scene().name());
}

void successvinc::Retry() {
  engine().loadScene(scene().name());
}

void successvinc::Exit() { engine().loadScene("giris"); }

}  // namespace og::flow
