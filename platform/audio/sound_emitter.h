#pragma once
// Plays a named clip from its object's position: once or looping, at a pitch and volume that may
// change while it plays, plus one-shots that overlap each other. Without an AudioDevice service
// it only remembers whether play() or stop() came last.

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/component.h"

namespace og {

class AudioSystem;

class SoundEmitter : public Component {
 public:
  /// Clip name (a file in content/sounds or a recipe); used by play().
  std::string clip;
  /// Playback speed; 2 is an octave up. Read every frame while playing.
  float pitch = 1.f;
  /// Gain in [0, 1]. Read every frame while playing.
  float volume = 1.f;
  bool loop = false;
  /// 0 plays flat (2D), 1 from the object's position (3D).
  float spatialBlend = 0.f;
  /// Plays `clip` whenever the emitter becomes enabled on an active object.
  bool playOnAwake = true;
  /// Music or ambience: the player's music volume scales it.
  bool music = false;
  /// Full volume inside minDistance; beyond it the gain falls as minDistance / distance.
  float minDistance = 1.f;
  /// The gain stops falling past maxDistance.
  float maxDistance = 500.f;

  /// Plays `clip` from its start, also when it is already playing. An unknown clip plays nothing.
  void play();
  /// Stops the clip and every one-shot of this emitter.
  void stop();
  /// Plays `clipName` once at volume x volumeScale, beside whatever else plays here.
  void playOneShot(const std::string& clipName, float volumeScale);
  /// The same at volume scale 1 (for buttons and replays).
  void playOneShot(const std::string& clipName) { playOneShot(clipName, 1.f); }
  /// True while the clip or any one-shot still sounds.
  bool isPlaying() const;
  /// Seconds into the clip started by play(); 0 when it is not playing.
  double time() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Pushes the current fields and position to the device; the audio system calls it each frame.
  void sync();

 private:
  struct OneShot {
    AudioDevice::VoiceId voice;
    float volumeScale;
  };
  AudioDevice* device() const;
  void joinSystem();
  VoiceParams params(float volumeScale) const;

  AudioSystem* system_ = nullptr;
  AudioDevice::VoiceId voice_ = AudioDevice::kNoVoice;
  std::vector<OneShot> oneShots_;
  bool fallbackPlaying_ = false;
};

}  // namespace og
