#pragma once
// Reads WAV (PCM 8/16-bit, mono or stereo) and Ogg Vorbis clips. Bad input gives an error text,
// never a crash.

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/audio/clip.h"
#include "platform/core/result.h"

namespace og {

/// Decodes a RIFF/WAVE file image.
Result<AudioClip> decodeWav(std::span<const uint8_t> bytes);
/// Decodes an Ogg Vorbis file image.
Result<AudioClip> decodeOgg(std::span<const uint8_t> bytes);
/// Loads a .wav or .ogg file (chosen by extension); the error names the file.
Result<AudioClip> loadClipFile(const std::filesystem::path& path);

}  // namespace og
