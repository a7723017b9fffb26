#pragma once
// The ears of the scene; put it on the rendering camera. The newest enabled listener wins and the
// device follows its node every frame.

#include "platform/core/component.h"

namespace og {

class AudioSystem;

class SoundListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* system_ = nullptr;
};

}  // namespace og
