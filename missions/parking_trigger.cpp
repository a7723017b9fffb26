/*
 * Sets a corner flag for as long as contact is reported and clears it on exit. Both events go
 * through one filter on tag and trailer.
 */
#include "missions/parking_trigger.h"

#include "missions/mission_platform.h"
#include "missions/parking_manager.h"

namespace og {

void ParkingTrigger::onTriggerStay(Collider& other) { hold(other, true); }

void ParkingTrigger::onTriggerExit(Collider& other) { hold(other, false); }

void ParkingTrigger::hold(Collider& other, bool inside) {
  ParkingManager* m = tManager.get();
  if (!m) return;
  const SceneObject& o = colliderObject(other);
  if (!o.compareTag("Player") && !o.compareTag("Trailer")) return;
  // A collider tagged Player skips this test; with a trailer set, one tagged Trailer counts only
  // when it hangs below that node.
  if (const SceneObject* asked = trailer.get(); asked && o.compareTag("Trailer") && !o.node().isChildOf(asked->node())) return;
  switch (tNum) {
    case 1: m->t0 = inside; break;
    case 2: m->t1 = inside; break;
    case 3: m->t2 = inside; break;
    case 4: m->t3 = inside; break;
    default: break;
  }
}

}  // namespace og
