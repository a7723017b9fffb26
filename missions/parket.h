#pragma once
// The place-the-load zone: a load tagged "Cargo" arriving in it shows the finish object.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class SceneObject;
}

namespace og {

class parket : public Component {
 public:
  /// Shown when the load arrives; never hidden again by this zone.
  Ref<SceneObject> finsih;
  // Kept for the scenes that set them; nothing reads them.
  Ref<SceneObject> kontrol;
  Ref<SceneObject> vnckontrol;

  void onTriggerEnter(Collider& other) override;

  /// True once a load tagged "Cargo" has arrived.
  bool delivered() const { return delivered_; }

 private:
  bool delivered_ = false;
};

}  // namespace og
