#pragma once
// Where sound goes: OpenAL Soft on a real device, or a null device that plays nothing but keeps
// every voice's state (playing flag, play position advancing with time) so headless runs and
// tests see the same emitter behaviour. Lives in the engine's services; one per app.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/math.h"

namespace og {

class Log;

/// How a voice sounds; spatial values are in world space.
struct VoiceParams {
  float pitch = 1.f;
  float volume = 1.f;
  bool loop = false;
  /// 0 plays flat (2D), 1 fully placed at `position` (3D).
  float spatialBlend = 0.f;
  Vec3 position{0.f};
  float minDistance = 1.f;
  float maxDistance = 500.f;
};

/// What a device reports about one of its voices.
struct VoiceInfo {
  uint32_t id = 0;
  std::string clip;
  VoiceParams params;
  /// Seconds into the clip.
  double position = 0.0;
  bool playing = false;
};

class AudioDevice {
 public:
  using VoiceId = uint32_t;
  static constexpr VoiceId kNoVoice = 0;

  /// The device the app runs with: the null device when headless or when no audio device opens
  /// (logged once), else OpenAL Soft.
  static std::unique_ptr<AudioDevice> create(bool headless, Log& log);

  virtual ~AudioDevice() = default;
  /// "null" or "OpenAL Soft: <device name>".
  virtual std::string name() const = 0;
  /// False for the null device.
  virtual bool audible() const = 0;

  /// Starts `clip` from its beginning on a new voice.
  virtual VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
  /// Ends a voice; unknown or finished ids are ignored.
  virtual void stop(VoiceId voice) = 0;
  /// Changes a playing voice's pitch, volume, looping and placement at once.
  virtual void update(VoiceId voice, const VoiceParams& params) = 0;
  /// True while the voice sounds (a non-looping voice stops at the clip's end).
  virtual bool isPlaying(VoiceId voice) const = 0;
  /// Snapshot of the live voices, oldest first.
  virtual std::vector<VoiceInfo> voices() const = 0;

  /// Where the listener stands and faces.
  virtual void setListener(Vec3 position, Quat rotation) = 0;
  /// Advances by `dt` real seconds and frees finished voices. Called once a frame.
  virtual void advance(float dt) = 0;

  /// Overall volume in [0, 1] and mute, over every voice (the ambient-sound setting uses these).
  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  /// Volume in [0, 1] of the emitters marked as music or ambience, on top of the master volume.
  void setMusicVolume(float volume);
  float musicVolume() const { return musicVolume_; }

 protected:
  /// The gain every voice is scaled by now.
  float masterGain() const { return muted_ ? 0.f : masterVolume_; }
  virtual void masterGainChanged() {}

 private:
  float masterVolume_ = 1.f;
  float musicVolume_ = 1.f;
  bool muted_ = false;
};

/// Clamps pitch, volume and distances to what a device can play; NaN becomes the default.
VoiceParams sanitized(const VoiceParams& p);

}  // namespace og
