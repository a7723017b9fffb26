#pragma once
// A small deterministic synthesiser: a recipe is a list of layers (oscillator or noise, pitch
// sweep, envelope, amplitude modulation, gate, filter) mixed into one mono clip. The same recipe
// always renders the same samples.
//
//   {"length": 1.0, "loop": true, "layers": [
//     {"wave": "pulse", "freq": 42, "duty": 0.25, "amp": 0.3, "filter": {"type": "lowpass", "cutoff": 500}},
//     {"wave": "noise", "amp": 0.1, "am": {"freq": 42, "depth": 0.9, "sharpness": 4},
//      "filter": {"type": "bandpass", "cutoff": 900, "q": 1.2}}]}

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/clip.h"
#include "platform/core/result.h"

namespace og {

enum class SynthWave { Sine, Square, Saw, Triangle, Pulse, Noise };
enum class SynthFilter { None, LowPass, HighPass, BandPass };

struct SynthLayer {
  SynthWave wave = SynthWave::Sine;
  /// Start frequency in Hz; with `freqEnd` > 0 it glides there exponentially over `sweep` seconds.
  float freq = 440.f;
  float freqEnd = 0.f;
  /// Glide time; 0 means the whole event.
  float sweep = 0.f;
  /// High fraction of a pulse wave (square is 0.5).
  float duty = 0.5f;
  float amp = 0.5f;
  /// When the layer sounds, in seconds from the clip's start; duration 0 means to the end.
  float start = 0.f;
  float duration = 0.f;
  /// Retriggers every `repeat` seconds while inside the clip (0: once).
  float repeat = 0.f;
  // Envelope in seconds; sustain is a level in [0, 1].
  float attack = 0.f, decay = 0.f, sustain = 1.f, release = 0.f;
  /// Amplitude modulation: gain = 1 - depth + depth * ((1 + cos 2 pi f t) / 2)^sharpness.
  float amFreq = 0.f, amDepth = 0.f, amSharpness = 1.f;
  /// Vibrato: frequency times (1 + depth * sin 2 pi f t).
  float vibratoFreq = 0.f, vibratoDepth = 0.f;
  /// On/off gate: on while frac(t * rate + phase) < duty.
  float gateRate = 0.f, gateDuty = 0.5f, gatePhase = 0.f;
  SynthFilter filter = SynthFilter::None;
  float cutoff = 1000.f, cutoffEnd = 0.f, q = 0.707f;
  /// Noise seed; 0 picks one from the layer's index.
  uint32_t seed = 0;
};

struct SynthRecipe {
  float length = 1.f;
  bool loop = false;
  int sampleRate = 44100;
  std::vector<SynthLayer> layers;
};

/// Reads a recipe; the error names the bad key.
Result<SynthRecipe> parseRecipe(const nlohmann::json& j, int defaultSampleRate);
/// Renders the mix as floats; a looping recipe's end runs smoothly into its start.
std::vector<float> renderRecipe(const SynthRecipe& recipe);
/// Renders and converts to a 16-bit clip (values past full scale are clamped).
AudioClip synthesize(const SynthRecipe& recipe, std::string name);

}  // namespace og
