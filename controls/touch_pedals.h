#pragma once
// On-screen pedals and steering for the machines that drive by the "Vertical" and "Horizontal"
// axes (the crane truck, the towing truck): held buttons count as the arrow keys would, so a
// player on a touch screen drives them as the keys do. Press and release pairs, as every
// machine's buttons.

#include "platform/core/component.h"

namespace og {

class TouchPedals : public Component {
 public:
  void gaz();   void gazdur();   ///< drive
  void geri();  void geridur();  ///< reverse
  void sol();   void soldur();   ///< steer left
  void sag();   void sagdur();   ///< steer right

  /// Let go of everything: a button held as the object goes must not keep the machine going.
  /// (The input keeps what was last set, so presses and releases alone need no frame step.)
  void onDisable() override;

 private:
  void apply();
  bool gaz_ = false, geri_ = false, sol_ = false, sag_ = false;
};

}  // namespace og
