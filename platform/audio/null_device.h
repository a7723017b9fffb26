#pragma once
// The silent device: voices are bookkeeping only. Play positions advance by dt x pitch, so a
// non-looping clip stops being "playing" when it would have ended.

#include <map>

#include "platform/audio/audio_device.h"

namespace og {

class NullAudioDevice final : public AudioDevice {
 public:
  std::string name() const override { return "null"; }
  bool audible() const override { return false; }
  VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
  void stop(VoiceId voice) override;
  void update(VoiceId voice, const VoiceParams& params) override;
  bool isPlaying(VoiceId voice) const override;
  std::vector<VoiceInfo> voices() const override;
  void setListener(Vec3 position, Quat rotation) override;
  void advance(float dt) override;

  /// Listener pose last set.
  Vec3 listenerPosition() const { return listenerPosition_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double position = 0.0;
    bool playing = true;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  Vec3 listenerPosition_{0.f};
};

}  // namespace og
