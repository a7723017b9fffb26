#include "garage/crane_options_page.h"

#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/toggle.h"
#include "progress/keys.h"

namespace og {

void CraneOptionsPage::start() {
  // The toggle's change handler runs with the stored value, which stores it unchanged.
  if (Toggle* t = easySwing.get()) t->setIsOn(engine().prefs->getInt(keys::easySwing()) == keys::kFlagOn);
}

void CraneOptionsPage::SetEasySwing(bool on) { engine().prefs->setInt(keys::easySwing(), on ? keys::kFlagOn : 0); }

}  // namespace og
