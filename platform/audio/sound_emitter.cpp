/*
 * Links a component's fields to voices on the audio device. play() and playOneShot() look a clip
 * up in the library and start a voice with params(); sync() later pushes changed fields to the
 * live voices and forgets ended ones. The device is reached through system_, so joinSystem() has
 * to run before any sound can start.
 */
#include "platform/audio/sound_emitter.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"

namespace og {

AudioDevice* SoundEmitter::device() const { return system_ ? system_->device() : nullptr; }

VoiceParams SoundEmitter::params(float volumeScale) const {
  VoiceParams p;
  p.pitch = pitch;
  // For example, volume 0.8 with scale 0.5 and a music volume of 0.5 gives 0.2.
  p.volume = volume * volumeScale;
  if (music)
    if (const AudioDevice* d = device()) p.volume *= d->musicVolume();
  p.loop = loop;
  p.spatialBlend = spatialBlend;
  p.position = node().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  return p;
}

void SoundEmitter::awake() { joinSystem(); }

// Called from awake() and again by both play methods, so an emitter played before it awakes still
// joins; the early return prevents a second add().
void SoundEmitter::joinSystem() {
  if (system_) return;
  system_ = &scene().system<AudioSystem>();
  system_->add(*this);
}

void SoundEmitter::onEnable() {
  if (playOnAwake && !clip.empty()) play();
}

void SoundEmitter::onDisable() { stop(); }

void SoundEmitter::onDestroy() {
  // Must come before system_ is cleared, because stop() reaches the device through it.
  stop();
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

void SoundEmitter::play() {
  // Like a switched-off speaker, a disabled emitter or one on an inactive object stays silent.
  if (!enabled() || !object().activeInHierarchy()) return;
  joinSystem();
  AudioDevice* dev = device();
  if (!dev) {
    fallbackPlaying_ = !clip.empty();
    return;
  }
  // The old voice is stopped before the lookup, so a restart with an unknown or empty clip leaves
  // silence.
  dev->stop(voice_);
  voice_ = AudioDevice::kNoVoice;
  ClipLibrary* lib = system_->library();
  if (!lib || clip.empty()) return;
  if (auto c = lib->find(clip)) voice_ = dev->play(std::move(c), params(1.f));
}

void SoundEmitter::stop() {
  fallbackPlaying_ = false;
  AudioDevice* dev = device();
  if (!dev) return;
  dev->stop(voice_);
  voice_ = AudioDevice::kNoVoice;
  for (const OneShot& s : oneShots_) dev->stop(s.voice);
  oneShots_.clear();
}

void SoundEmitter::playOneShot(const std::string& clipName, float volumeScale) {
  if (!enabled() || !object().activeInHierarchy()) return;
  joinSystem();
  AudioDevice* dev = device();
  if (!dev) {
    fallbackPlaying_ = !clipName.empty();
    return;
  }
  ClipLibrary* lib = system_->library();
  if (!lib || clipName.empty()) return;
  auto c = lib->find(clipName);
  if (!c) return;
  // A one-shot never loops, whatever the emitter's own clip does.
  VoiceParams p = params(volumeScale);
  p.loop = false;
  if (auto v = dev->play(std::move(c), p)) oneShots_.push_back({v, volumeScale});
}

bool SoundEmitter::isPlaying() const {
  AudioDevice* dev = device();
  if (!dev) return fallbackPlaying_;
  if (dev->isPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return dev->isPlaying(s.voice); });
}

// A one-shot does not count here; only the voice started by play() is looked up.
double SoundEmitter::time() const {
  AudioDevice* dev = device();
  if (!dev || voice_ == AudioDevice::kNoVoice) return 0.0;
  for (const VoiceInfo& v : dev->voices())
    if (v.id == voice_) return v.position;
  return 0.0;
}

void SoundEmitter::sync() {
  AudioDevice* dev = device();
  if (!dev) return;
  if (voice_ != AudioDevice::kNoVoice) {
    if (dev->isPlaying(voice_)) dev->update(voice_, params(1.f));
    else voice_ = AudioDevice::kNoVoice;
  }
  // Ended one-shots are dropped first, so the loop below updates only live voices.
  std::erase_if(oneShots_, [&](const OneShot& s) { return !dev->isPlaying(s.voice); });
  for (const OneShot& s : oneShots_) {
    VoiceParams p = params(s.volumeScale);
    // params() copies the emitter's loop flag, so it has to be cleared on each update too.
    p.loop = false;
    dev->update(s.voice, p);
  }
}

}  // namespace og
