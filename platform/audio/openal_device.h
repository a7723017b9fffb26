#pragma once
// OpenAL Soft behind the device interface. Each voice is one source; buffers are made once per
// clip and freed when the clip is gone. All sources are placed relative to the listener, which
// lets a partial spatial blend pull a sound toward the listener's head.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/result.h"

namespace og {

class OpenAlDevice final : public AudioDevice {
 public:
  /// Opens the default output; an error when there is none to hear (OpenAL Soft's own
  /// "No Output" device counts as none).
  static Result<std::unique_ptr<OpenAlDevice>> open(Log& log);
  ~OpenAlDevice() override;

  std::string name() const override;
  bool audible() const override { return true; }
  VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
  void stop(VoiceId voice) override;
  void update(VoiceId voice, const VoiceParams& params) override;
  bool isPlaying(VoiceId voice) const override;
  std::vector<VoiceInfo> voices() const override;
  void setListener(Vec3 position, Quat rotation) override;
  void advance(float dt) override;

 protected:
  void masterGainChanged() override;

 private:
  struct Output;  // the ALC device and context; their type names differ between OpenAL releases
  OpenAlDevice(Log& log, std::unique_ptr<Output> output);
  unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
  void place(unsigned source, const VoiceParams& p) const;

  struct Voice {
    unsigned source = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned buffer = 0;
  };
  Log& log_;
  std::unique_ptr<Output> output_;
  std::map<VoiceId, Voice> voices_;
  std::map<const AudioClip*, Buffer> buffers_;
  VoiceId next_ = 1;
  Vec3 listenerPosition_{0.f};
  Quat listenerRotation_ = identityQuat();
  bool reportedFull_ = false;
};

}  // namespace og
