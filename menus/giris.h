#pragma once
// The entry menu's buttons: quit, rate, more games, remove ads, unlock the dozer levels.

#include "platform/core/component.h"

namespace og {

class giris : public Component {
 public:
  /// Quits the application.
  void cik();
  /// Opens the game's store page (the "rate" address of the settings file).
  void rate();
  /// Opens the "more" address of the settings file.
  void MORE();
  /// Switches advertisements off and flushes the store at once.
  void noads();
  /// Sets the dozer family's unlocked count to 30.
  void unlocklevels();

 private:
  int ads = 1;  // kept from the scenes that set it; nothing reads it
};

}  // namespace og
