/*
 * Adds the listener to the scene's AudioSystem while enabled and removes it when disabled.
 */
#include "platform/audio/sound_listener.h"

#include "platform/audio/audio_system.h"

namespace og {

void SoundListener::onEnable() {
  system_ = &scene().system<AudioSystem>();
  system_->add(*this);
}

void SoundListener::onDisable() {
  if (system_) system_->remove(*this);
}

}  // namespace og
