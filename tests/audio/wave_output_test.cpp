// A pitched emitter rendered by OpenAL Soft into a wave file: the pitch must be heard in the
// measured frequency.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_decoder.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/scene.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

AudioClip sine(double hz, double seconds, int rate) {
  AudioClip c;
  c.name = "sine";
  c.sampleRate = rate;
  c.samples.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = static_cast<int16_t>(std::lround(16000.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
  return c;
}

// Rising zero crossings, placed between samples by linear interpolation, over the loud part.
double measuredFrequency(const AudioClip& clip) {
  const auto& s = clip.samples;
  const int ch = clip.channels;
  auto at = [&](size_t frame) { return static_cast<double>(s[frame * ch]); };
  size_t first = 0, last = clip.frameCount();
  while (first < last && std::abs(at(first)) < 2000) ++first;
  while (last > first && std::abs(at(last - 1)) < 2000) --last;
  // Skip the edges, where the voice starts and stops.
  const size_t margin = static_cast<size_t>(clip.sampleRate * 0.05);
  if (last - first < 4 * margin) return 0.0;
  first += margin, last -= margin;
  double firstCross = -1, lastCross = -1;
  int crossings = 0;
  for (size_t i = first + 1; i < last; ++i) {
    if (at(i - 1) < 0 && at(i) >= 0) {
      double t = static_cast<double>(i - 1) + at(i - 1) / (at(i - 1) - at(i));
      if (firstCross < 0) firstCross = t;
      lastCross = t;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  return (crossings - 1) / ((lastCross - firstCross) / clip.sampleRate);
}

TEST(WaveOutput, APitchedEmitterSoundsAtThePitchedFrequency) {
  const test::TempDir tmp("wave");
  const fs::path& dir = tmp.path();
  const fs::path out = dir / "out.wav";
  std::ofstream(dir / "alsoft.conf") << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\nhrtf = false\n"
                                     << "[wave]\nfile = " << out.string() << "\n";
  // Both must be in place before OpenAL's first call in this process.
  setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  Engine engine;
  engine.headless = false;
  auto device = AudioDevice::create(false, engine.log);
  if (device->name().find("Wave File Writer") == std::string::npos) {
    GTEST_SKIP() << "OpenAL Soft's wave-file output could not be set up (got " << device->name() << ")";
  }
  engine.services.set<AudioDevice>(std::move(device));
  auto& lib = engine.services.set(std::make_unique<ClipLibrary>(dir, engine.log));
  lib.add(sine(440.0, 1.0, 44100));
  {
    Scene scene(engine, "wave");
    auto& e = scene.createObject("speaker").addComponent<SoundEmitter>();
    e.clip = "sine";
    e.playOnAwake = false;
    e.pitch = 1.5f;
    e.play();
    // The wave writer mixes in real time; let the clip (1 s / 1.5) play out.
    for (int i = 0; i < 40; ++i) {
      scene.runFrame(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  engine.services.remove<AudioDevice>();  // closing the device finishes the file

  Result<AudioClip> r = loadClipFile(out);
  ASSERT_TRUE(r.ok()) << r.error();
  double hz = measuredFrequency(*r);
  EXPECT_NEAR(hz, 660.0, 5.0);
}

}  // namespace
}  // namespace og
