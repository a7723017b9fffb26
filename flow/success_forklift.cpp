/*
 * Handles the forklift result screen. Continue and Retry both reload the current scene; the
 * difference is that Continue first moves the family to its next level.
 */
#include "flow/success_forklift.h"

#include "flow/result_actions.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace og::flow {

void successforklift::start() { startRoutine("findManager", findManager()); }

Routine successforklift::findManager() {
  // Until this wait ends and the lookup succeeds, ActiveHelper returns without doing anything.
  co_await endOfFrame();
  if (SceneObject* o = scene().findWithTag("Manager")) manager = o->getComponent<ParkingManager>();
}

void successforklift::ActiveHelper() {
  ParkingManager* m = manager.get();
  if (!m) return;
  if (SceneObject* helper = m->Helper.get()) helper->setActive(!helper->activeSelf());
}

void successforklift::Continue() {
  advanceFamily(engine(), keys::family(keys::FamilyId::Forklift));
  engine().loadScene(scene().name());
}

void successforklift::Retry() {
  // The label is changed before the load is requested, and a screen without a label still retries.
  if (Text* t = LoadingTXT.get()) t->text = "Loading...";
  engine().loadScene(scene().name());
}

void successforklift::Exit() { engine().loadScene("giris"); }

}  // namespace og::flow
