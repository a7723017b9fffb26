/*
 * Copies the career counters from the preference store into the page's labels and slider. It is a
 * snapshot: later changes in the store appear only when LoadState runs again. A label that is not
 * set is skipped.
 */
#include "menus/statistics.h"

#include <algorithm>
#include <string>

#include "progress/keys.h"
#include "progress/time_text.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace og {

namespace {
void show(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}
}  // namespace

void Statistics::start() { LoadState(); }

void Statistics::LoadState() {
  const PrefStore& prefs = *engine().prefs;
  show(TotalPassed, std::to_string(prefs.getInt(keys::totalPassed())));
  show(TotalFailed, std::to_string(prefs.getInt(keys::totalFailed())));
  show(PassedLevels, std::to_string(prefs.getInt(keys::passedLevels())));
  show(TotalCollisions, std::to_string(prefs.getInt(keys::totalCollisions())));
  show(TotalScores, std::to_string(prefs.getInt(keys::coins())) + " $");

  Slider* slider = levelXP.get();
  // The experience label is filled from the slider, so without a slider it keeps its text.
  if (!slider) return;
  const float xp = static_cast<float>(prefs.getInt(keys::levelXP()));
  slider->setValue(xp);
  // Keeps the value within 0 and maxValue: with a maximum of 100, a stored 250 becomes 100 and -5
  // becomes 0.
  slider->setValue(std::min(std::max(xp, 0.f), slider->maxValue));
  show(levelXpTXT, shortestDecimal(slider->value));
}

}  // namespace og
