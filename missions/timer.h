#pragma once
// Shows the time spent in the level as "MM : SS : hh", following scaled time so a pause holds it.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class Text;
}

namespace og {

class Timer : public Component {
 public:
  Ref<Text> timerLabel;

  void start() override;
  void update() override;

  /// The label text for `elapsed` seconds ("01 : 05 : 50" for 65.5).
  static std::string format(float elapsed);

 private:
  float timecount = 0.f;
  float time = 0.f;
  float starttime = 0.f;
  int fraction = 0;
  int minutes = 0;
  int seconds = 0;
};

}  // namespace og
