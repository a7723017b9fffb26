#include "menus/giris.h"

#include "progress/keys.h"
#include "menus/store_links.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"

namespace og {

namespace {
void openLink(Engine& engine, std::string_view name) {
  std::string url = storeLink(engine, name);
  if (!url.empty()) engine.openUrl(url);
}
}  // namespace

void giris::cik() { engine().quit(); }

void giris::rate() { openLink(engine(), "rate"); }

void giris::MORE() { openLink(engine(), "more"); }

void giris::noads() {
  engine().prefs->setInt(keys::ads(), 1);
  // The purchase must survive the app being killed right after it.
  (void)engine().prefs->flush();  // a failure is logged, shown and retried by the store
}

void giris::unlocklevels() { engine().prefs->setInt(keys::levelNum(keys::family(keys::FamilyId::Dozer)), 30); }

}  // namespace og
