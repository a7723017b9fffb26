#pragma once
// A sound clip: 16-bit samples in memory, interleaved when stereo.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace og {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  /// 1 (mono) or 2 (stereo).
  int channels = 1;
  /// Interleaved frames.
  std::vector<int16_t> samples;

  /// Frames, that is samples per channel.
  size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  /// Length in seconds at pitch 1.
  double lengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

}  // namespace og
