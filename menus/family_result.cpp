/*
 * Handles the buttons of a family's result screen: continue, retry, exit, pause and the helper
 * toggle. The three that load a scene share one guard, so the first press wins. The manager is
 * looked up by tag in a routine begun at start, and the helper toggle does nothing until that has
 * succeeded.
 */
#include "menus/family_result.h"

#include "menus/result_actions.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace og {

template <keys::FamilyId F>
void FamilyResult<F>::start() {
  this->startRoutine("findManager", findManager());
}

template <keys::FamilyId F>
Routine FamilyResult<F>::findManager() {
  // The lookup waits for the end of the frame, so the manager field may still be unset during the
  // first one.
  co_await endOfFrame();
  if (SceneObject* o = scene().findWithTag("Manager")) manager = o->getComponent<ParkingManager>();
}

template <keys::FamilyId F>
void FamilyResult<F>::ActiveHelper() {
  ParkingManager* m = manager.get();
  if (!m) return;
  if (SceneObject* helper = m->Helper.get()) helper->setActive(!helper->activeSelf());
}

// Claims the one scene change this component may request. Without it a second press on Continue
// would advance the family again. A load already pending elsewhere refuses the press too, without
// using up the claim.
template <keys::FamilyId F>
bool FamilyResult<F>::firstAction() {
  if (acted_ || engine().pendingScene()) return false;
  acted_ = true;
  return true;
}

template <keys::FamilyId F>
void FamilyResult<F>::Continue() {
  if (!firstAction()) return;
  const keys::Family& family = keys::family(F);
  // Advanced before the reload is requested, because the level loaders read the saved index when
  // they start.
  const int count = advanceFamily(engine(), family);
  engine().loadScene(scene().name());
  if (!family.continueLog.empty()) log().game(std::string(family.continueLog) + std::to_string(count));
}

template <keys::FamilyId F>
void FamilyResult<F>::Retry() {
  if (!firstAction()) return;
  const keys::Family& family = keys::family(F);
  if (!family.retryText.empty())
    if (Text* t = LoadingTXT.get()) t->text = std::string(family.retryText);
  engine().loadScene(scene().name());
}

template <keys::FamilyId F>
void FamilyResult<F>::Exit() {
  if (!firstAction()) return;
  engine().loadScene("giris");
}

// Stops scaled time by setting the engine's scale to 0; devam sets it to 1 outright and does not
// restore an earlier value.
template <keys::FamilyId F>
void FamilyResult<F>::durdur() {
  engine().time.timeScale = 0.f;
}

template <keys::FamilyId F>
void FamilyResult<F>::devam() {
  engine().time.timeScale = 1.f;
}

template class FamilyResult<keys::FamilyId::Dozer>;
template class FamilyResult<keys::FamilyId::Crane>;
template class FamilyResult<keys::FamilyId::Forklift>;
template class FamilyResult<keys::FamilyId::Tractor>;

}  // namespace og
