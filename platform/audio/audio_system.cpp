/*
 * Passes one scene's listener pose and emitter states to the shared audio device. Emitters and
 * listeners are held as plain pointers, so each must be removed before it is destroyed.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/sound_emitter.h"
#include "platform/audio/sound_listener.h"

namespace og {

AudioDevice* AudioSystem::device() const {
  const Services& services = scene_.engine().services;
  // A null result is cached too, until the services change.
  if (deviceGeneration_ != services.generation()) {
    device_ = services.find<AudioDevice>();
    deviceGeneration_ = services.generation();
  }
  return device_;
}
ClipLibrary* AudioSystem::library() const { return scene_.engine().services.find<ClipLibrary>(); }

void AudioSystem::render() {
  AudioDevice* dev = device();
  if (!dev) return;
  if (SoundListener* l = listener()) dev->setListener(l->node().position(), l->node().rotation());
  for (SoundEmitter* e : emitters_) e->sync();
  // Runs after the emitters have synced, and on unscaled time, so sound keeps real speed when game
  // time is slowed.
  dev->advance(scene_.time().unscaledDeltaTime);
}

void AudioSystem::add(SoundEmitter& e) {
  if (std::find(emitters_.begin(), emitters_.end(), &e) == emitters_.end()) emitters_.push_back(&e);
}
void AudioSystem::remove(SoundEmitter& e) { std::erase(emitters_, &e); }
// Adding again moves a listener to the back, which makes it the current one; removing it hands
// over to the one before.
void AudioSystem::add(SoundListener& l) {
  std::erase(listeners_, &l);
  listeners_.push_back(&l);
}
void AudioSystem::remove(SoundListener& l) { std::erase(listeners_, &l); }

}  // namespace og
