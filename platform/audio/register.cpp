#include "platform/audio/register.h"

#include "platform/audio/sound_emitter.h"
#include "platform/audio/sound_listener.h"
#include "platform/content/registry.h"

namespace og {

void registerAudioComponents(Registry& r) {
  r.add<SoundEmitter>("SoundEmitter")
      .field("clip", &SoundEmitter::clip)
      .field("pitch", &SoundEmitter::pitch)
      .field("volume", &SoundEmitter::volume)
      .field("music", &SoundEmitter::music)
      .field("loop", &SoundEmitter::loop)
      .field("spatialBlend", &SoundEmitter::spatialBlend)
      .field("playOnAwake", &SoundEmitter::playOnAwake)
      .field("minDistance", &SoundEmitter::minDistance)
      .field("maxDistance", &SoundEmitter::maxDistance)
      .op("play", &SoundEmitter::play)
      .op("stop", &SoundEmitter::stop)
      .op("playOneShot", static_cast<void (SoundEmitter::*)(const std::string&)>(&SoundEmitter::playOneShot))
      .check([](const SoundEmitter& e) -> std::string {
        if (!(e.minDistance > 0.f) || !(e.maxDistance >= e.minDistance)) return "needs 0 < minDistance <= maxDistance";
        if (!(e.spatialBlend >= 0.f && e.spatialBlend <= 1.f)) return "spatialBlend must lie in [0, 1]";
        return "";
      });
  r.add<SoundListener>("SoundListener");
}

}  // namespace og
