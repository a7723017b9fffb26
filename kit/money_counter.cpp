/*
 * Mirrors the stored coin count into a text label by polling at start and on each update, so code
 * that changes the coins need not notify it.
 */
#include "kit/money_counter.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "progress/keys.h"

namespace og {

void MoneyCounter::refresh() {
  Text* t = label.get();
  if (!t) return;
  const int coins = engine().prefs->getInt(keys::coins());
  // The flag lets the first draw through even if the stored count equals the initial -1.
  if (drawn_ && coins == shown_) return;
  t->text = std::to_string(coins);
  shown_ = coins;
  drawn_ = true;
}

void registerMoneyCounterComponents(Registry& r) {
  r.add<MoneyCounter>("MoneyCounter").field("label", &MoneyCounter::label);
}

}  // namespace og
