/*
 * Chooses the sound device and keeps the volume state that all device kinds share. create() falls
 * back to the null device, so callers get a usable object either way. Master volume and mute
 * changes reach the subclass through masterGainChanged().
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/null_device.h"
#include "platform/audio/openal_device.h"
#include "platform/core/log.h"

namespace og {

std::unique_ptr<AudioDevice> AudioDevice::create(bool headless, Log& log) {
  if (headless) return std::make_unique<NullAudioDevice>();
  Result<std::unique_ptr<OpenAlDevice>> device = OpenAlDevice::open(log);
  if (device) {
    log.line("audio", "sound plays on " + (*device)->name());
    return std::move(*device);
  }
  log.line("audio", "no audio device (" + device.error() + "); the game runs silently");
  return std::make_unique<NullAudioDevice>();
}

void AudioDevice::setMasterVolume(float volume) {
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  // Called after the field is set, because masterGain() computes from it.
  masterGainChanged();
}

// No notification here: music volume is not part of masterGain().
void AudioDevice::setMusicVolume(float volume) {
  musicVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}

void AudioDevice::setMuted(bool muted) {
  muted_ = muted;
  masterGainChanged();
}

VoiceParams sanitized(const VoiceParams& p) {
  auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
  VoiceParams s = p;
  // OpenAL refuses a pitch of 0 or less; very low pitches would also stall a clip for hours.
  s.pitch = std::clamp(finiteOr(p.pitch, 1.f), 0.01f, 10.f);
  s.volume = std::clamp(finiteOr(p.volume, 1.f), 0.f, 1.f);
  s.spatialBlend = std::clamp(finiteOr(p.spatialBlend, 0.f), 0.f, 1.f);
  // One bad coordinate sends the whole position to the origin.
  if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.position.z)) s.position = Vec3(0.f);
  s.minDistance = std::max(finiteOr(p.minDistance, 1.f), 0.01f);
  // Compared with the already cleaned minimum, so a minimum of 10 with a maximum of 5 gives 10 for
  // both.
  s.maxDistance = std::max(finiteOr(p.maxDistance, 500.f), s.minDistance);
  return s;
}

}  // namespace og
