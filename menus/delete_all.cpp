/*
 * Empties the whole preference store once the component starts.
 */
#include "menus/delete_all.h"

#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og {

void delete_::start() {
  engine().prefs->deleteAll();
}

}  // namespace og
