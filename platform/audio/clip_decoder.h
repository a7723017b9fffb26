#pragma once
// Reads WAV (PCM 8/16-bit, mono or stereo) and Ogg Vorbis clips. Bad input gives an error text,
// never a crash.

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/audio/clip.h"

namespace og {

/// Decodes a RIFF/WAVE file image.
ClipResult decodeWav(std::span<const uint8_t> bytes);
/// Decodes an Ogg Vorbis file image.
ClipResult decodeOgg(std::span<const uint8_t> bytes);
/// Loads a .wav or .ogg file (chosen by extension); the error names the file.
ClipResult loadClipFile(const std::filesystem::path& path);

}  // namespace og
