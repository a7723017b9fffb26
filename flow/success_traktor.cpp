/*
 * Handles the tractor result screen. Continue advances the tractor family and then reloads the
 * current scene, while Retry reloads it with the saved level unchanged.
 */
#include "flow/success_traktor.h"

#include "flow/result_actions.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace og::flow {

void SuccessTraktor::start() { startRoutine("findManager", findManager()); }

Routine SuccessTraktor::findManager() {
  // The tag lookup runs once, after this wait; if it finds no manager, ActiveHelper stays without
  // effect.
  co_await endOfFrame();
  if (SceneObject* o = scene().findWithTag("Manager")) manager = o->getComponent<ParkingManager>();
}

void SuccessTraktor::ActiveHelper() {
  ParkingManager* m = manager.get();
  if (!m) return;
  if (SceneObject* helper = m->Helper.get()) helper->setActive(!helper->activeSelf());
}

void SuccessTraktor::Continue() {
  advanceFamily(engine(), keys::family(keys::FamilyId::Tractor));
  engine().loadScene(scene().name());
}

void SuccessTraktor::Retry() {
  // The label is optional: without one, the reload goes ahead with no loading text.
  if (Text* t = LoadingTXT.get()) t->text = "Loading...";
  engine().loadScene(scene().name());
}

void SuccessTraktor::Exit() { engine().loadScene("giris"); }

}  // namespace og::flow
