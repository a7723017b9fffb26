/*
 * Describes the audio components to the content registry, so that content can name their fields
 * and operations and have its values checked. It also installs the check for sound names, which is
 * answered by a ClipLibrary.
 */
#include "platform/audio/register.h"

#include "platform/audio/sound_emitter.h"
#include "platform/audio/sound_listener.h"
#include "platform/audio/clip_library.h"
#include "platform/content/registry.h"
#include "platform/core/content_folder.h"
#include "platform/core/engine.h"

namespace og {

void registerAudioComponents(Registry& r) {
  // The check returns an empty string for a known name and the error text otherwise. A library
  // created here is stored in the engine's services, so later checks find it instead of reading
  // sounds.json again.
  r.setNameCheck(ContentName::Sound, [](Engine& engine, const std::string& name) -> std::string {
    ClipLibrary* clips = engine.services.find<ClipLibrary>();
    // A content check has no sound device; the library alone answers which names exist.
    if (!clips) clips = &engine.services.set(std::make_unique<ClipLibrary>(contentFolder(engine) / "sounds", engine.log));
    if (clips->has(name)) return "";
    return "unknown sound \"" + name + "\" (no file in sounds/ and no recipe in sounds.json)";
  });
  // playOneShot is overloaded, so the cast picks the version that takes only a name.
  r.add<SoundEmitter>("SoundEmitter")
      .field("clip", &SoundEmitter::clip, ContentName::Sound)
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
        // The negated comparisons also reject NaN. Equal distances pass, as do 1 and 500, while a
        // minimum of 5 with a maximum of 2 fails.
        if (!(e.minDistance > 0.f) || !(e.maxDistance >= e.minDistance)) return "needs 0 < minDistance <= maxDistance";
        if (!(e.spatialBlend >= 0.f && e.spatialBlend <= 1.f)) return "spatialBlend must lie in [0, 1]";
        return "";
      });
  r.add<SoundListener>("SoundListener");
}

}  // namespace og
