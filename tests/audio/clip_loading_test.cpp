// Reading clips from WAV and Ogg files and finding them by name: good files decode, bad ones give
// a clear error and never crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/clip_decoder.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Builds small sound files byte by byte, decodes them, and checks either the exact samples or a
// phrase of the error text. The put helpers append little-endian fields, and wav() joins them into
// a whole file from a WavSpec whose defaults describe valid 16-bit mono PCM, so a test sets just
// the fields its case needs. The library tests save such bytes through ClipDir in a temporary
// folder, then point a ClipLibrary at it and read failures back from the Log they passed in.
void put16(Bytes& b, uint16_t v) { b.push_back(v & 0xFF), b.push_back(v >> 8); }
void put32(Bytes& b, uint32_t v) { put16(b, v & 0xFFFF), put16(b, v >> 16); }
void putTag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

struct WavSpec {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  Bytes data;
  bool extensible = false;
  bool withData = true;
};

// Lays out the RIFF header, a LIST chunk, the format chunk and, unless withData is false, the data
// chunk. The format fields are written as given, even when they make no sense, so the same builder
// serves the tests for bad files.
Bytes wav(const WavSpec& s) {
  Bytes b;
  putTag(b, "RIFF");
  put32(b, 0);  // patched below
  putTag(b, "WAVE");
  putTag(b, "LIST");  // a chunk readers must step over
  put32(b, 3);
  b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size plus its pad byte
  putTag(b, "fmt ");
  // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size and the 22 bytes it
  // announces, which are the valid bits (2), the channel mask (4) and the sub-format GUID (16).
  put32(b, s.extensible ? 40 : 16);
  put16(b, s.extensible ? 0xFFFE : s.format);
  put16(b, s.channels);
  put32(b, s.rate);
  // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
  put32(b, s.rate * s.channels * s.bits / 8);
  put16(b, static_cast<uint16_t>(s.channels * s.bits / 8));
  put16(b, s.bits);
  if (s.extensible) {
    put16(b, 22);
    put16(b, s.bits);
    // Speaker mask: 4 is front centre for mono, 3 is front left plus front right.
    put32(b, s.channels == 1 ? 4 : 3);
    put16(b, s.format);  // sub-format GUID, first two bytes carry the format
    b.insert(b.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
  }
  if (s.withData) {
    putTag(b, "data");
    put32(b, static_cast<uint32_t>(s.data.size()));
    b.insert(b.end(), s.data.begin(), s.data.end());
  }
  // The RIFF size leaves out its own tag and size field, hence the 8, and can be filled in only
  // now that the total length is known.
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return b;
}

TEST(WavDecoder, ReadsEightAndSixteenBitMonoAndStereo) {
  struct Row {
    const char* name;
    uint16_t channels;
    uint16_t bits;
    Bytes data;
    bool extensible;
    std::vector<int16_t> samples;
  };
  // 16-bit samples are signed and little-endian, so 00 80 is -32768. 8-bit samples are unsigned
  // around 128 and scaled by 256, so 255 becomes 127 * 256 = 32512. In the last row a stereo frame
  // takes 4 bytes, so the 6 bytes hold one whole frame and the remaining 2 are left out.
  const std::vector<Row> rows = {
      {"16-bit mono", 1, 16, {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00}, false, {-32768, 32767, 1}},
      {"16-bit stereo", 2, 16, {0x10, 0x00, 0xF0, 0xFF}, false, {16, -16}},
      {"8-bit mono", 1, 8, {0, 128, 255}, false, {-32768, 0, 32512}},
      {"8-bit stereo", 2, 8, {64, 192}, false, {-16384, 16384}},
      {"extensible 16-bit", 1, 16, {0x02, 0x00}, true, {2}},
      {"half a frame at the end is dropped", 2, 16, {1, 0, 2, 0, 3, 0}, false, {1, 2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WavSpec file;
    file.channels = r.channels;
    file.bits = r.bits;
    file.data = r.data;
    file.extensible = r.extensible;
    Result<AudioClip> c = decodeWav(wav(file));
    ASSERT_TRUE(c.ok()) << c.error();
    EXPECT_EQ(c->channels, r.channels);
    EXPECT_EQ(c->sampleRate, 8000);
    EXPECT_EQ(c->samples, r.samples);
  }
}

TEST(WavDecoder, BadFilesGiveAClearError) {
  Bytes shortFmt = wav(WavSpec());
  // The RIFF header and the LIST chunk take 12 bytes each, so the format chunk starts at byte 24
  // and the cut leaves its tag and half of its size field.
  shortFmt.resize(30);  // cut inside the format chunk
  struct Row {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  // Where a row has sample data, it fills whole frames, so the named property is what the decoder
  // must object to and not a ragged end.
  const std::vector<Row> rows = {
      {"empty", {}, "not a WAV file"},
      {"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a WAV file"},
      {"cut format chunk", shortFmt, "format chunk"},
      {"float samples", wav({.format = 3, .bits = 32, .data = {0, 0, 0, 0}}), "not PCM"},
      {"24-bit", wav({.bits = 24, .data = {0, 0, 0}}), "24-bit"},
      {"three channels", wav({.channels = 3, .data = {0, 0, 0, 0, 0, 0}}), "3 channels"},
      {"no data", wav({.data = {}, .withData = false}), "no data chunk"},
      {"rate 0", wav({.rate = 0, .data = {0, 0}}), "sample rate"},
  };
  for (const Row& r : rows) {
    Result<AudioClip> c = decodeWav(r.bytes);
    EXPECT_FALSE(c.ok()) << r.name;
    EXPECT_NE(c.error().find(r.error), std::string::npos) << r.name << " -> " << c.error();
  }
}

// Rising zero crossings per second on one channel.
double crossingsPerSecond(const AudioClip& c, int channel) {
  int n = 0;
  // Starts at the second frame because each test looks back one frame. Samples are interleaved, so
  // a channel's neighbours lie c.channels apart.
  for (size_t f = 1; f < c.frameCount(); ++f)
    n += c.samples[(f - 1) * c.channels + channel] < 0 && c.samples[f * c.channels + channel] >= 0;
  return n / c.lengthSeconds();
}

TEST(OggDecoder, ReadsAStereoVorbisFile) {
  // A quarter second at 22050 Hz: 440 Hz on the left, 880 Hz on the right.
  Result<AudioClip> r = loadClipFile(fs::path(OG_AUDIO_TEST_DATA) / "tone_stereo.ogg");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->name, "tone_stereo");
  EXPECT_EQ(r->channels, 2);
  EXPECT_EQ(r->sampleRate, 22050);
  EXPECT_NEAR(r->lengthSeconds(), 0.25, 0.01);
  // A 440 Hz tone crosses upwards about 110 times in a quarter second. One crossing more or less
  // shifts the result by 4, so the tolerance allows for about three.
  EXPECT_NEAR(crossingsPerSecond(*r, 0), 440.0, 12.0);
  EXPECT_NEAR(crossingsPerSecond(*r, 1), 880.0, 12.0);
}

TEST(OggDecoder, BadStreamsGiveAClearError) {
  EXPECT_NE(decodeOgg(Bytes{'R', 'I', 'F', 'F'}).error().find("not an Ogg file"), std::string::npos);
  Bytes junk = {'O', 'g', 'g', 'S'};
  // The right signature followed by filler gets past the first check, so the failure has to come
  // from the decoding itself.
  junk.resize(200, 0x5A);
  EXPECT_NE(decodeOgg(junk).error().find("could not be decoded"), std::string::npos);
}

// A temporary folder the tests write sound files into.
struct ClipDir : test::TempDir {
  ClipDir() : TempDir("clips") {}
  void write(const std::string& name, const Bytes& b) const {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test reads it.
    std::ofstream(path() / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  void write(const std::string& name, const std::string& text) const { std::ofstream(path() / name) << text; }
};

TEST(ClipFile, MissingOrUnknownFilesNameThemselves) {
  ClipDir dir;
  dir.write("a.mp3", Bytes{1, 2, 3});
  Result<AudioClip> missing = loadClipFile(dir.path() / "nothere.wav");
  EXPECT_NE(missing.error().find("nothere.wav: cannot open"), std::string::npos) << missing.error();
  Result<AudioClip> mp3 = loadClipFile(dir.path() / "a.mp3");
  EXPECT_NE(mp3.error().find("unknown sound file type"), std::string::npos) << mp3.error();
}

TEST(ClipLibrary, AFileBeatsARecipeAndBrokenClipsAreReportedOnce) {
  ClipDir dir;
  dir.write("sounds.json", std::string(R"({"clips": {
      "beep": {"length": 0.1, "layers": [{"wave": "sine"}]},
      "tone": {"length": 0.2, "sampleRate": 8000, "layers": [{"wave": "sine"}]},
      "bad": {"length": 0.1, "layers": [{"wave": "kazoo"}]}}})"));
  dir.write("beep.wav", wav({.data = {1, 0, 2, 0}}));
  dir.write("broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0});
  Log log;
  ClipLibrary lib(dir.path(), log);

  auto beep = lib.find("beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->frameCount(), 2u);  // the file, not the 0.1 s recipe
  EXPECT_EQ(beep->name, "beep");
  auto tone = lib.find("tone");
  ASSERT_TRUE(tone);
  // 0.2 s at the recipe's 8000 Hz.
  EXPECT_EQ(tone->frameCount(), 1600u);
  EXPECT_EQ(lib.find("tone"), tone);  // cached, not made again

  // Every name is asked for twice, yet three log lines are expected in all, one per name in the
  // order of this loop. The lookups of beep and tone must therefore log nothing.
  for (const char* name : {"broken", "bad", "absent"}) {
    EXPECT_FALSE(lib.find(name)) << name;
    EXPECT_FALSE(lib.find(name)) << name;
  }
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_NE(log.lines()[0].find("broken.wav: not a WAV file"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[1].find("clip \"bad\": recipe.layers[0].wave"), std::string::npos) << log.lines()[1];
  EXPECT_NE(log.lines()[2].find("no sound clip named \"absent\""), std::string::npos) << log.lines()[2];
}

TEST(ClipLibrary, ABrokenRecipeFileIsLoggedAndFilesStillLoad) {
  ClipDir dir;
  dir.write("sounds.json", std::string("{ not json"));
  dir.write("beep.wav", wav({.data = {1, 0}}));
  Log log;
  ClipLibrary lib(dir.path(), log);
  // The recipe file is read and reported in the constructor, before any clip is asked for.
  EXPECT_TRUE(log.contains("sounds.json: line 1, column"));
  EXPECT_TRUE(lib.find("beep"));
  EXPECT_TRUE(lib.recipeNames().empty());
}

}  // namespace
}  // namespace og
