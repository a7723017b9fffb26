/*
 * Shows the crane level that the saved index names when the scene starts, leaving the range check
 * to showSavedLevel.
 */
#include "flow/level_loader.h"

#include "flow/keys.h"
#include "flow/level_loading.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og::flow {

void LevelLoader::start() {
  const auto& family = keys::family(keys::FamilyId::Crane);
  showSavedLevel(engine(), "LevelLoader", Levels, engine().prefs->getInt(keys::levelId(family)));
}

}  // namespace og::flow
