/*
 * Calls kapat on the linked panel switch at start, if one is set.
 */
#include "flow/sistem.h"

namespace og::flow {

void sistem::start() {
  if (kapatyeni* k = get.get()) k->kapat();
}

}  // namespace og::flow
