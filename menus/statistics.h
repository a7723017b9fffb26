#pragma once
// The career statistics page: passed, failed and newly passed missions, collisions, money and
// experience.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace og {

class Statistics : public Component {
 public:
  Ref<Text> TotalPassed;
  Ref<Text> TotalFailed;
  Ref<Text> PassedLevels;
  Ref<Text> TotalCollisions;
  /// Money, as "N $".
  Ref<Text> TotalScores;
  /// Experience, as the slider shows it.
  Ref<Text> levelXpTXT;
  Ref<Slider> levelXP;

  void start() override;
  /// Fills the page from the store.
  void LoadState();
};

}  // namespace og
