#pragma once
// One call that gives an engine its sound: the device (silent when headless or when no output
// opens) and the clip library reading <contentDir>/sounds.

#include <filesystem>

namespace og {

class Engine;

/// Sets the AudioDevice and ClipLibrary services of `engine`, choosing the device by engine.headless.
void installAudioServices(Engine& engine, const std::filesystem::path& contentDir);

}  // namespace og
