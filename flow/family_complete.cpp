/*
 * Shows or hides a message object at scene start, depending on whether the saved level index has
 * run past the family's levels. The level list comes from a loader component on the same object,
 * and the type of that loader decides which family's saved index is read.
 */
#include "flow/family_complete.h"

#include "flow/keys.h"
#include "flow/level_loader.h"
#include "flow/level_loader_dozer.h"
#include "flow/level_loader_forklift.h"
#include "flow/level_loader_traktor.h"
#include "flow/level_loader_vinc.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og::flow {

namespace {

// levels points into the loader component instead of copying its list, so a view is valid only
// while that component lives.
struct LoaderView {
  const std::vector<Ref<SceneObject>>* levels = nullptr;
  keys::FamilyId family = keys::FamilyId::Dozer;
};

template <class L>
bool take(const SceneObject& o, keys::FamilyId family, LoaderView& out) {
  if (const L* l = o.getComponent<L>()) {
    out = {&l->Levels, family};
    return true;
  }
  return false;
}

LoaderView loaderOn(const SceneObject& o) {
  LoaderView v;
  // The chain stops at the first loader found, so the earlier type wins if an object carries
  // several.
  take<LevelLoaderDozer>(o, keys::FamilyId::Dozer, v) || take<LevelLoadervinc>(o, keys::FamilyId::Crane, v) ||
      take<LevelLoader>(o, keys::FamilyId::Crane, v) || take<LevelLoaderForklift>(o, keys::FamilyId::Forklift, v) ||
      take<LevelLoaderTraktor>(o, keys::FamilyId::Tractor, v);
  return v;
}

}  // namespace

bool FamilyComplete::familyFinished() const {
  const LoaderView v = loaderOn(object());
  if (!v.levels) return false;
  const int index = engine().prefs->getInt(keys::levelId(keys::family(v.family)));
  // With 10 levels, index 9 is still the last level to play and index 10 means finished.
  return index >= static_cast<int>(v.levels->size());
}

void FamilyComplete::start() {
  if (SceneObject* m = message.get()) m->setActive(familyFinished());
}

}  // namespace og::flow
