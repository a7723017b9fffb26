/*
 * Turns JSON recipes into mono 16-bit clips. parseRecipe() validates a recipe layer by layer and
 * fills the structs, so the rendering code can rely on the ranges checked there. renderRecipe()
 * schedules each layer's events, and renderEvent() adds them to a float mix, sample by sample,
 * through oscillator, filter, envelope, gate and amplitude modulation. synthesize() converts the
 * finished mix to integers. Noise comes from fixed seeds, so the same recipe gives the same noise
 * sequence each time.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

namespace og {
namespace {

using Json = nlohmann::json;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Reads `key` of `obj` into `out` when present; false (with an error) when it is not a number.
bool readNumber(const Json& obj, const char* key, float& out, std::string& error, const std::string& where) {
  auto it = obj.find(key);
  // A missing key is no error: `out` keeps the default it came with.
  if (it == obj.end()) return true;
  // Values beyond float's range are refused before the conversion; 1e39 fails because the largest
  // float is about 3.4e38. The negated comparison would turn down NaN as well.
  if (!it->is_number() || !(std::abs(it->get<double>()) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    error = where + "." + key + ": expected a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

// Makes sure `obj` is an object before its keys are read, and rejects unknown keys so that a
// misspelt setting gives an error instead of being ignored.
bool checkKeys(const Json& obj, std::initializer_list<const char*> allowed, std::string& error, const std::string& where) {
  if (!obj.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  std::set<std::string> ok(allowed.begin(), allowed.end());
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!ok.count(it.key())) {
      error = where + ": unknown key \"" + it.key() + "\"";
      return false;
    }
  return true;
}

// Fills `l` as it goes and may leave it half written on failure; readRecipe() then discards it.
// Ranges are checked at the end, once defaults and given values are both in place.
bool parseLayer(const Json& j, SynthLayer& l, std::string& error, const std::string& where) {
  if (!checkKeys(j, {"wave", "freq", "freqEnd", "sweep", "duty", "amp", "start", "duration", "repeat", "envelope", "am",
                     "vibrato", "gate", "filter", "seed"},
                 error, where))
    return false;
  if (auto it = j.find("wave"); it != j.end()) {
    static const std::pair<const char*, SynthWave> kWaves[] = {{"sine", SynthWave::Sine},         {"square", SynthWave::Square},
                                                               {"saw", SynthWave::Saw},           {"triangle", SynthWave::Triangle},
                                                               {"pulse", SynthWave::Pulse},       {"noise", SynthWave::Noise}};
    bool found = false;
    if (it->is_string())
      for (auto& [n, w] : kWaves)
        if (*it == n) l.wave = w, found = true;
    if (!found) {
      error = where + ".wave: expected sine, square, saw, triangle, pulse or noise";
      return false;
    }
  }
  bool ok = readNumber(j, "freq", l.freq, error, where) && readNumber(j, "freqEnd", l.freqEnd, error, where) &&
            readNumber(j, "sweep", l.sweep, error, where) && readNumber(j, "duty", l.duty, error, where) &&
            readNumber(j, "amp", l.amp, error, where) && readNumber(j, "start", l.start, error, where) &&
            readNumber(j, "duration", l.duration, error, where) && readNumber(j, "repeat", l.repeat, error, where);
  if (!ok) return false;
  if (auto it = j.find("envelope"); it != j.end()) {
    std::string w = where + ".envelope";
    if (!checkKeys(*it, {"attack", "decay", "sustain", "release"}, error, w) || !readNumber(*it, "attack", l.attack, error, w) ||
        !readNumber(*it, "decay", l.decay, error, w) || !readNumber(*it, "sustain", l.sustain, error, w) ||
        !readNumber(*it, "release", l.release, error, w))
      return false;
  }
  if (auto it = j.find("am"); it != j.end()) {
    std::string w = where + ".am";
    if (!checkKeys(*it, {"freq", "depth", "sharpness"}, error, w) || !readNumber(*it, "freq", l.amFreq, error, w) ||
        !readNumber(*it, "depth", l.amDepth, error, w) || !readNumber(*it, "sharpness", l.amSharpness, error, w))
      return false;
  }
  if (auto it = j.find("vibrato"); it != j.end()) {
    std::string w = where + ".vibrato";
    if (!checkKeys(*it, {"freq", "depth"}, error, w) || !readNumber(*it, "freq", l.vibratoFreq, error, w) ||
        !readNumber(*it, "depth", l.vibratoDepth, error, w))
      return false;
  }
  if (auto it = j.find("gate"); it != j.end()) {
    std::string w = where + ".gate";
    if (!checkKeys(*it, {"rate", "duty", "phase"}, error, w) || !readNumber(*it, "rate", l.gateRate, error, w) ||
        !readNumber(*it, "duty", l.gateDuty, error, w) || !readNumber(*it, "phase", l.gatePhase, error, w))
      return false;
  }
  if (auto it = j.find("filter"); it != j.end()) {
    std::string w = where + ".filter";
    if (!checkKeys(*it, {"type", "cutoff", "cutoffEnd", "q"}, error, w) || !readNumber(*it, "cutoff", l.cutoff, error, w) ||
        !readNumber(*it, "cutoffEnd", l.cutoffEnd, error, w) || !readNumber(*it, "q", l.q, error, w))
      return false;
    // The type has no default: a filter block without one is an error, while a layer without the
    // block keeps its initial filter setting.
    auto t = it->find("type");
    if (t == it->end() || !t->is_string() || (*t != "lowpass" && *t != "highpass" && *t != "bandpass")) {
      error = w + ".type: expected lowpass, highpass or bandpass";
      return false;
    }
    l.filter = *t == "lowpass" ? SynthFilter::LowPass : *t == "highpass" ? SynthFilter::HighPass : SynthFilter::BandPass;
  }
  if (auto it = j.find("seed"); it != j.end()) {
    // Read as 64 bits so that the full unsigned 32-bit range can be tested before narrowing. Seed
    // 0 is accepted and makes renderRecipe() choose one.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 0xFFFFFFFFll) {
      error = where + ".seed: expected a whole number";
      return false;
    }
    l.seed = it->get<uint32_t>();
  }
  // freqEnd and cutoffEnd may be 0, which renderEvent() takes as "no glide". The start values must
  // be above 0 because the glides divide by them, and q because the filter does.
  if (l.freq <= 0.f || l.freqEnd < 0.f || l.cutoff <= 0.f || l.cutoffEnd < 0.f || l.q <= 0.f) {
    error = where + ": frequencies, cutoff and q must be positive";
    return false;
  }
  if (l.amp < 0.f || l.sustain < 0.f || l.sustain > 1.f || l.amDepth < 0.f || l.amDepth > 1.f || l.duty < 0.f || l.duty > 1.f) {
    error = where + ": amp must not be negative; sustain, depth and duty lie in 0 to 1";
    return false;
  }
  // Zero has a meaning for several of these: duration 0 runs to the end of the mix, repeat 0
  // sounds once, and sweep 0 glides over the whole event.
  if (l.duration < 0.f || l.start < 0.f || l.repeat < 0.f || l.sweep < 0.f || l.attack < 0.f || l.decay < 0.f ||
      l.release < 0.f) {
    error = where + ": times must not be negative";
    return false;
  }
  return true;
}

// xorshift32: small, fast and the same on every platform.
struct Noise {
  // Must not be 0, since shifts and xors would then yield 0 for ever; renderEvent() sees to that.
  uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state to about -1 to 1: 2147483648 becomes 0 and 3221225472 becomes 0.5.
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

// Robert Bristow-Johnson's cookbook biquads, direct form I.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. set() leaves them alone, so the cutoff can move during a
  // sound without restarting the filter.
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void set(SynthFilter type, float cutoff, float q, float rate) {
    // Keeps the cutoff below half the sample rate, where the formulas stop working: at 44100 Hz
    // the ceiling is 19845 Hz.
    float f = std::clamp(cutoff, 10.f, rate * 0.45f);
    float w = kTwoPi * f / rate;
    float cw = std::cos(w), alpha = std::sin(w) / (2.f * q);
    float a0 = 1.f + alpha;
    switch (type) {
      case SynthFilter::LowPass: b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2; break;
      case SynthFilter::HighPass: b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2; break;
      case SynthFilter::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;  // 0 dB peak gain
      // Dividing by a0 below turns this b0 into 1.
      case SynthFilter::None: b0 = a0, b1 = 0, b2 = 0; break;
    }
    // Scales the coefficients so that a0 becomes 1, which lets run() do without a division.
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2.f * cw / a0;
    a2 = (1.f - alpha) / a0;
  }
  float run(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values shift first; storing x or y before that would lose the previous sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// `phase` is the position within one cycle, from 0 up to 1. Noise ignores it and draws a new value
// per sample.
float oscillator(SynthWave wave, float phase, float duty, Noise& noise) {
  switch (wave) {
    case SynthWave::Sine: return std::sin(kTwoPi * phase);
    case SynthWave::Square: return phase < 0.5f ? 1.f : -1.f;
    case SynthWave::Pulse: return phase < duty ? 1.f : -1.f;
    case SynthWave::Saw: return 2.f * phase - 1.f;
    // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1 at the end of the cycle.
    case SynthWave::Triangle: return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;
    case SynthWave::Noise: return noise.next();
  }
  return 0.f;
}

// Gain at `t` seconds into an event of `length` seconds. With attack 0.1, decay 0.2 and sustain
// 0.5 it is 0.5 at t = 0.05, 0.75 at t = 0.2, and 0.5 from 0.3 on. Without a decay, the gain steps
// straight to the sustain level after the attack.
float envelope(const SynthLayer& l, float t, float length) {
  float g = 1.f;
  if (l.attack > 0.f && t < l.attack) g = t / l.attack;
  else if (l.decay > 0.f && t < l.attack + l.decay) g = 1.f + (l.sustain - 1.f) * (t - l.attack) / l.decay;
  else g = l.decay > 0.f || l.sustain < 1.f ? l.sustain : 1.f;
  // The release multiplies whatever stage is active, so it also works when it overlaps the attack
  // or decay. With length 1 and release 0.2, t = 0.9 halves the gain.
  if (l.release > 0.f && t > length - l.release) g *= std::max(0.f, (length - t) / l.release);
  return g;
}

// A gate with 2 ms ramps so its edges do not click.
float gate(const SynthLayer& l, float t) {
  if (l.gateRate <= 0.f) return 1.f;
  float p = t * l.gateRate + l.gatePhase;
  p -= std::floor(p);
  // The ramp is a fraction of the gate's cycle: at rate 5 it is 0.01 of 0.2 s, which is 2 ms. The
  // cap at half the duty keeps the two ramps from overlapping, and at duty 0 no branch below
  // divides by the zero ramp.
  float ramp = std::min(0.002f * l.gateRate, l.gateDuty * 0.5f);
  if (p < ramp) return p / ramp;
  if (p < l.gateDuty - ramp) return 1.f;
  if (p < l.gateDuty) return (l.gateDuty - p) / ramp;
  return 0.f;
}

// Mixes one sounding of `l` starting at sample `first`, `count` samples long, into `out`.
void renderEvent(const SynthLayer& l, uint32_t seed, size_t first, size_t count, float rate, std::vector<float>& out) {
  // A seed can be 0 here, because the per-event sum in renderRecipe() may wrap around.
  Noise noise{seed ? seed : 1u};
  Biquad filter;
  // Taken from the full count even if the mix ends sooner, so a cut-off event keeps its envelope
  // shape.
  const float eventLength = static_cast<float>(count) / rate;
  const float sweep = l.sweep > 0.f ? l.sweep : eventLength;
  const bool gliding = l.freqEnd > 0.f && l.freqEnd != l.freq;
  const bool filterGliding = l.filter != SynthFilter::None && l.cutoffEnd > 0.f && l.cutoffEnd != l.cutoff;
  if (l.filter != SynthFilter::None) filter.set(l.filter, l.cutoff, l.q, rate);
  double phase = 0.0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    float t = static_cast<float>(i) / rate;                 // time in the event
    float tc = static_cast<float>(first + i) / rate;        // time in the clip, for modulators
    float f = l.freq;
    // Glides by equal ratios, as pitch is heard: from 440 to 880 Hz, the halfway point is about
    // 622 Hz. After the sweep the end pitch holds.
    if (gliding) f = l.freq * std::pow(l.freqEnd / l.freq, std::min(t / sweep, 1.f));
    if (l.vibratoFreq > 0.f) f *= 1.f + l.vibratoDepth * std::sin(kTwoPi * l.vibratoFreq * tc);
    // Recomputing the coefficients costs several trigonometric and power calls, so it is done once
    // per 16 samples.
    if (filterGliding && i % 16 == 0)
      filter.set(l.filter, l.cutoff * std::pow(l.cutoffEnd / l.cutoff, std::min(t / eventLength, 1.f)), l.q, rate);
    float s = oscillator(l.wave, static_cast<float>(phase), l.duty, noise);
    // The phase is accumulated rather than computed from t, so a changing frequency bends the wave
    // without a jump.
    phase += f / rate;
    phase -= std::floor(phase);
    if (l.filter != SynthFilter::None) s = filter.run(s);
    // The envelope follows event time but the gate follows clip time, so repeated events share one
    // continuous gate pattern.
    float g = l.amp * envelope(l, t, eventLength) * gate(l, tc);
    if (l.amDepth > 0.f)
      g *= 1.f - l.amDepth + l.amDepth * std::pow(0.5f + 0.5f * std::cos(kTwoPi * l.amFreq * tc), l.amSharpness);
    out[first + i] += s * g;
  }
}

// Works on a local recipe and assigns `out` only after everything has passed.
bool readRecipe(const Json& j, int defaultSampleRate, SynthRecipe& out, std::string& error) {
  SynthRecipe r;
  r.sampleRate = defaultSampleRate;
  if (!checkKeys(j, {"length", "loop", "sampleRate", "layers"}, error, "recipe")) return false;
  if (!readNumber(j, "length", r.length, error, "recipe")) return false;
  if (auto it = j.find("loop"); it != j.end()) {
    if (!it->is_boolean()) {
      error = "recipe.loop: expected true or false";
      return false;
    }
    r.loop = it->get<bool>();
  }
  if (auto it = j.find("sampleRate"); it != j.end()) {
    if (!it->is_number_integer() || it->get<int>() < 8000 || it->get<int>() > 96000) {
      error = "recipe.sampleRate: expected a whole number from 8000 to 96000";
      return false;
    }
    r.sampleRate = it->get<int>();
  }
  // The upper limit also bounds the mix buffer: 60 s at 96000 Hz is 5760000 samples.
  if (r.length <= 0.f || r.length > 60.f) {
    error = "recipe.length: expected seconds in (0, 60]";
    return false;
  }
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array() || layers->empty()) {
    error = "recipe.layers: expected a list of at least one layer";
    return false;
  }
  for (size_t i = 0; i < layers->size(); ++i) {
    SynthLayer l;
    if (!parseLayer((*layers)[i], l, error, "recipe.layers[" + std::to_string(i) + "]")) return false;
    r.layers.push_back(l);
  }
  out = std::move(r);
  return true;
}

}  // namespace

Result<SynthRecipe> parseRecipe(const Json& j, int defaultSampleRate) {
  SynthRecipe r;
  std::string error;
  if (!readRecipe(j, defaultSampleRate, r, error)) return Error{std::move(error)};
  return r;
}

std::vector<float> renderRecipe(const SynthRecipe& recipe) {
  const float rate = static_cast<float>(recipe.sampleRate);
  const size_t n = static_cast<size_t>(std::lround(recipe.length * rate));
  // A loop renders a tail past its end and folds it over its start, so whatever rings past the
  // end (filter tails, retriggered events, noise) runs straight into the first sample.
  const size_t fade = recipe.loop ? std::min<size_t>(n / 4, static_cast<size_t>(0.05f * rate)) : 0;
  std::vector<float> mix(n + fade, 0.f);
  for (size_t li = 0; li < recipe.layers.size(); ++li) {
    const SynthLayer& l = recipe.layers[li];
    // Layers without a seed get different ones by position, so two noise layers do not play the
    // same sequence.
    uint32_t seed = l.seed ? l.seed : static_cast<uint32_t>(0x9E3779B9u * (li + 1));
    const size_t end = mix.size();
    size_t start = static_cast<size_t>(std::lround(l.start * rate));
    size_t len = l.duration > 0.f ? static_cast<size_t>(std::lround(l.duration * rate)) : (start < end ? end - start : 0);
    if (l.repeat > 0.f) {
      // At least one sample, because a tiny repeat would round to 0 and the loop below would never
      // end.
      const size_t period = std::max<size_t>(1, static_cast<size_t>(std::lround(l.repeat * rate)));
      // Events may overlap, since renderEvent() adds to the mix. Each gets its own seed, so
      // repeated noise does not sound identical.
      for (size_t s = start, k = 0; s < end; s += period, ++k) renderEvent(l, seed + static_cast<uint32_t>(k) * 7919u, s, len, rate, mix);
    } else if (start < end) {
      renderEvent(l, seed, start, len, rate, mix);
    }
  }
  if (recipe.loop) {
    for (size_t i = 0; i < fade; ++i) {
      float w = static_cast<float>(i) / static_cast<float>(fade);
      // At i = 0 the result is mix[n], the sample that follows mix[n - 1], so the wrap is
      // continuous. The weight then moves over to the clip's own start.
      mix[i] = mix[i] * w + mix[n + i] * (1.f - w);
    }
    mix.resize(n);
  } else {
    // 2 ms fades keep a cut-off layer from clicking at either end.
    const size_t edge = std::min<size_t>(n / 2, static_cast<size_t>(0.002f * rate));
    for (size_t i = 0; i < edge; ++i) {
      float w = static_cast<float>(i) / static_cast<float>(edge);
      mix[i] *= w;
      mix[n - 1 - i] *= w;
    }
  }
  return mix;
}

AudioClip synthesize(const SynthRecipe& recipe, std::string name) {
  std::vector<float> mix = renderRecipe(recipe);
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = recipe.sampleRate;
  clip.channels = 1;
  clip.samples.resize(mix.size());
  // Layers add up and can exceed 1, so the mix is clamped before scaling; otherwise loud peaks
  // would not fit 16 bits. A value of 1.5 becomes 32767.
  for (size_t i = 0; i < mix.size(); ++i)
    clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.f, 1.f) * 32767.f));
  return clip;
}

}  // namespace og
