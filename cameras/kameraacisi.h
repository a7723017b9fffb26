#pragma once
// Applies an interface slider's value as the follow distance of the truck's and the crane's
// chase cameras.

#include "platform/core/component.h"

namespace og {

class ChaseCamera;

class kameraacisi : public Component {
 public:
  Ref<ChaseCamera> kamerakamyon;  ///< the truck's chase camera
  Ref<ChaseCamera> kameravinc;    ///< the crane's chase camera
  float deger = 8.f;              ///< follow distance, metres

  void update() override;
  void setvolume(float vol);
};

}  // namespace og
