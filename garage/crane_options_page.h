#pragma once
// The settings page's crane options, kept in the player's preferences: an easier load swing
// (more damped, for players still learning to catch it). The hook reads the preference every
// physics step, so a change made from the pause menu holds at once.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class Toggle;

class CraneOptionsPage : public Component {
 public:
  Ref<Toggle> easySwing;

  /// Shows the stored choice on the toggle.
  void start() override;
  void SetEasySwing(bool on);
};

}  // namespace og
