#pragma once
// The cargo zone: counts rocks tagged "kaya" that arrive in it and finishes the mission when
// enough are in.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class SceneObject;
}

namespace og {

class ParkingManager;

class kargo : public Component {
 public:
  /// Hidden when the last required piece has arrived.
  Ref<SceneObject> myPrefab;
  /// Kept for the scenes that set it; nothing reads it.
  Ref<SceneObject> objeyeri;
  /// Pieces required.
  int kargosayisi = 0;

  void start() override;
  void onTriggerEnter(Collider& other) override;

  /// A one-second delay that logs; nothing starts it.
  Routine deneme();
  /// Pieces counted so far.
  int counted() const { return sayi; }

 private:
  int sayi = 0;
  Ref<ParkingManager> level;
};

}  // namespace og
