/*
 * Hides the panels that the linked kapatyeni lists at that moment; without a link, start does
 * nothing.
 */
#include "menus/sistem.h"

namespace og {

void sistem::start() {
  if (kapatyeni* k = get.get()) k->kapat();
}

}  // namespace og
