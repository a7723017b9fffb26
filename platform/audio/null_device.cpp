/*
 * Keeps a table of voices that make no sound but age like real ones. play() adds an entry,
 * update() and stop() change or remove it by id, and advance() moves the positions and drops what
 * has ended.
 */
#include "platform/audio/null_device.h"

#include <cmath>

namespace og {

AudioDevice::VoiceId NullAudioDevice::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  // Refusing empty clips also keeps zero lengths away from the fmod in advance().
  if (!clip || clip->frameCount() == 0) return kNoVoice;
  VoiceId id = next_++;
  voices_[id] = Voice{std::move(clip), sanitized(params)};
  return id;
}

void NullAudioDevice::stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::update(VoiceId voice, const VoiceParams& params) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = sanitized(params);
}

bool NullAudioDevice::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing;
}

std::vector<VoiceInfo> NullAudioDevice::voices() const {
  std::vector<VoiceInfo> out;
  for (const auto& [id, v] : voices_) out.push_back({id, v.clip->name, v.params, v.position, v.playing});
  return out;
}

void NullAudioDevice::setListener(Vec3 position, Quat) { listenerPosition_ = position; }

void NullAudioDevice::advance(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0.f)) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const double length = v.clip->lengthSeconds();
    // With a 1 s clip at pitch 2, a step of 0.75 s adds 1.5 s: a looping voice wraps to 0.5, any
    // other is erased.
    v.position += static_cast<double>(dt) * v.params.pitch;
    if (v.params.loop) {
      v.position = std::fmod(v.position, length);
      ++it;
    } else if (v.position >= length) {
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace og
