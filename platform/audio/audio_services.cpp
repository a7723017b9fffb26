/*
 * Registers the clip library and the device, the latter under its base type so that lookups for
 * AudioDevice find either kind.
 */
#include "platform/audio/audio_services.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_library.h"
#include "platform/core/engine.h"

namespace og {

void installAudioServices(Engine& engine, const std::filesystem::path& contentDir) {
  engine.services.set<AudioDevice>(AudioDevice::create(engine.headless, engine.log));
  engine.services.set(std::make_unique<ClipLibrary>(contentDir / "sounds", engine.log));
}

}  // namespace og
