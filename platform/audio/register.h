#pragma once
// Declares the audio components to the content registry.

namespace og {

class Registry;

/// Adds SoundEmitter and SoundListener.
void registerAudioComponents(Registry& r);

}  // namespace og
