/*
 * Decides at start whether a family has run out of levels, and switches the message and HUD to
 * match. The level count comes from whichever family loader sits on the same object.
 */
#include "menus/family_complete.h"

#include "progress/keys.h"
#include "menus/family_level_loader.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og {

namespace {

struct LoaderView {
  const std::vector<Ref<SceneObject>>* levels = nullptr;
  keys::FamilyId family = keys::FamilyId::Dozer;
};

// On a match, `out` points into the loader's own list, so it must not outlive the loader.
template <keys::FamilyId F, int Slot = 0>
bool take(const SceneObject& o, LoaderView& out) {
  if (const auto* l = o.getComponent<FamilyLevelLoader<F, Slot>>()) {
    out = {&l->Levels, F};
    return true;
  }
  return false;
}

LoaderView loaderOn(const SceneObject& o) {
  using enum keys::FamilyId;
  LoaderView v;
  // The chain stops at the first loader found; with none, the list pointer stays null.
  take<Dozer>(o, v) || take<Crane>(o, v) || take<Crane, 1>(o, v) || take<Forklift>(o, v) || take<Tractor>(o, v);
  return v;
}

}  // namespace

bool FamilyComplete::familyFinished() const {
  const LoaderView v = loaderOn(object());
  if (!v.levels) return false;
  const int index = engine().prefs->getInt(keys::levelId(keys::family(v.family)));
  // Indices start at 0, so with 5 levels index 4 is still playable and 5 means finished.
  return index >= static_cast<int>(v.levels->size());
}

void FamilyComplete::start() {
  const bool finished = familyFinished();
  if (SceneObject* m = message.get()) m->setActive(finished);
  if (!finished) return;
  for (const Ref<SceneObject>& h : levelHud)
    if (SceneObject* o = h.get()) o->setActive(false);
}

}  // namespace og
