#include "missions/kargo.h"

#include <string>

#include "missions/mission_platform.h"
#include "missions/parking_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace og {

void kargo::start() { level = scene().findFirst<ParkingManager>(); }

void kargo::onTriggerEnter(Collider& other) {
  SceneObject& piece = colliderObject(other);
  if (!piece.compareTag("kaya") || !other.enabled()) return;
  if (sayi >= kargosayisi) return;
  sayi += 1;
  // The piece stays where it landed and cannot be counted twice. Freeze first: a disabled
  // collider no longer knows the body it belongs to.
  freezeBodyOf(other);
  disableCollider(other);
  log().game(std::to_string(sayi));
  if (sayi >= kargosayisi) {
    if (ParkingManager* m = level.get()) m->finishx();
    if (SceneObject* p = myPrefab.get()) p->setActive(false);
  }
}

Routine kargo::deneme() {
  co_await seconds(1.f);
  log().game("gecikme yasandı");
}

}  // namespace og
