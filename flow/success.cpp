/*
 * Handles the dozer result screen: moving on, retrying, leaving, pausing and toggling the
 * mission's helper object. Continue and Retry both reload the current scene, so the level shown
 * afterwards depends on the saved index.
 */
#include "flow/success.h"

#include "flow/result_actions.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace og::flow {

void Success::start() { startRoutine("findManager", findManager()); }

Routine Success::findManager() {
  // The manager is looked up at the end of the frame; until then ActiveHelper finds no manager and
  // does nothing.
  co_await endOfFrame();
  if (SceneObject* o = scene().findWithTag("Manager")) manager = o->getComponent<ParkingManager>();
}

void Success::ActiveHelper() {
  ParkingManager* m = manager.get();
  if (!m) return;
  if (SceneObject* helper = m->Helper.get()) helper->setActive(!helper->activeSelf());
}

void Success::Continue() {
  // Advancing comes before the reload so that the level loader starts with the new index.
  const int count = advanceFamily(engine(), keys::family(keys::FamilyId::Dozer));
  engine().loadScene(scene().name());
  log().game("levelsuan" + std::to_string(count));
}

void Success::Retry() {
  engine().loadScene(scene().name());
}

void Success::Exit() { engine().loadScene("giris"); }

void Success::durdur() { engine().time.timeScale = 0.f; }

void Success::devam() { engine().time.timeScale = 1.f; }

}  // namespace og::flow
