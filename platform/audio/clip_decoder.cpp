/*
 * Turns WAV or Ogg Vorbis bytes into interleaved 16-bit samples. loadClipFile() reads a file
 * whole, picks the decoder by extension, and adds the path to errors and the clip's name to the
 * result. The two decoders work purely on memory and leave the name empty. Bad input comes back as
 * an Error with the reason.
 */
#include "platform/audio/clip_decoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace og {
namespace {

// Builds the little-endian value byte by byte, so neither alignment nor the host's byte order
// matters. The top byte is cast first because shifting 128 or more by 24 would not fit a signed
// int.
uint32_t readU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

Error fail(std::string why) { return Error{std::move(why)}; }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// Walks the chunks until it has the sample data, then checks the format before converting. The
// format chunk has to come before the data chunk, where the walk ends.
Result<AudioClip> decodeWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file (no RIFF/WAVE header)");

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::span<const uint8_t> data;
  bool haveData = false;

  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    uint32_t size = readU32(chunk + 4);
    size_t bodyStart = pos + 8;
    // Writers that stream (OpenAL Soft's wave output among them) may leave the data size
    // unfinished; take what is there.
    size_t avail = bytes.size() - bodyStart;
    // A declared size of 0xFFFFFFFF with 1000 bytes left gives a body of 1000.
    size_t body = std::min<size_t>(size, avail);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (body < 16) return fail("WAV format chunk too short");
      const uint8_t* f = bytes.data() + bodyStart;
      format = readU16(f);
      channels = readU16(f + 2);
      rate = readU32(f + 4);
      bits = readU16(f + 14);
      // The extensible form keeps the real format code further in, so it is swapped in here for
      // the PCM check below.
      if (format == kFormatExtensible) {
        if (body < 40) return fail("WAV extensible format chunk too short");
        format = readU16(f + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.subspan(bodyStart, body);
      haveData = true;
      break;
    }
    // A chunk running past the end leaves nothing to walk to; stopping also keeps `pos` within the
    // buffer, give or take a pad byte.
    if (size > avail) break;
    // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    pos = bodyStart + size + (size & 1u);
  }
  if (!haveFormat) return fail("WAV file has no format chunk");
  if (!haveData) return fail("WAV file has no data chunk");
  if (format != kFormatPcm) return fail("WAV format " + std::to_string(format) + " is not PCM");
  if (channels != 1 && channels != 2) return fail("WAV has " + std::to_string(channels) + " channels; only mono and stereo play");
  if (bits != 8 && bits != 16) return fail("WAV has " + std::to_string(bits) + "-bit samples; only 8 and 16 bits play");
  if (rate < 1000 || rate > 192000) return fail("WAV sample rate " + std::to_string(rate) + " is out of range");

  AudioClip clip;
  clip.sampleRate = static_cast<int>(rate);
  clip.channels = channels;
  // The checks above make this at least 1, so the division is sound. For 16-bit stereo it is 4: 10
  // bytes of data give 2 frames, and the last 2 bytes are dropped.
  size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
  size_t frames = data.size() / bytesPerFrame;
  clip.samples.resize(frames * channels);
  if (bits == 8) {
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512.
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<int16_t>((data[i] - 128) << 8);
  } else {
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<int16_t>(readU16(&data[2 * i]));
  }
  return clip;
}

Result<AudioClip> decodeOgg(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return fail("not an Ogg file (no OggS header)");
  // The decoder takes its length as an int, so a larger size would not survive the cast.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return fail("Ogg file too large");
  int channels = 0, rate = 0;
  short* out = nullptr;
  // The decoder allocates `out`, and this function owns it from here: each return below has to
  // free it first.
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
  if (frames < 0 || !out) {
    free(out);
    return fail("Ogg Vorbis stream could not be decoded");
  }
  if (channels != 1 && channels != 2) {
    free(out);
    return fail("Ogg has " + std::to_string(channels) + " channels; only mono and stereo play");
  }
  AudioClip clip;
  clip.sampleRate = rate;
  clip.channels = channels;
  // `frames` counts samples per channel, so stereo copies twice as many values.
  clip.samples.assign(out, out + static_cast<size_t>(frames) * channels);
  free(out);
  return clip;
}

Result<AudioClip> loadClipFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(path.string() + ": cannot open");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string ext = path.extension().string();
  // std::tolower needs a non-negative value, hence the unsigned char. Lowercasing lets "Boom.WAV"
  // load.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext != ".wav" && ext != ".ogg") return fail(path.string() + ": unknown sound file type (use .wav or .ogg)");
  Result<AudioClip> r = ext == ".wav" ? decodeWav(bytes) : decodeOgg(bytes);
  if (!r) return fail(path.string() + ": " + r.error());
  r->name = path.stem().string();
  return r;
}

}  // namespace og
