// The synthesiser and the shipped recipes: same samples every time, no clipping, seamless loops,
// and clear errors for broken recipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/clip_library.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"

namespace og {
namespace {

using Json = nlohmann::json;

// A value in OUTRIGGER_CONTENT wins over the path compiled in as OG_AUDIO_CONTENT, so the same
// test binary can be run against another content folder.
std::string soundsDir() {
  const char* c = std::getenv("OUTRIGGER_CONTENT");
  return std::string(c ? c : OG_AUDIO_CONTENT) + "/sounds";
}

// A recipe that fails to parse is recorded as a failure, and a default recipe comes back so that
// the caller never dereferences an empty Result. The 44100 serves recipes that name no rate: the
// clip test below sets 8000 itself and expects 8000 back.
SynthRecipe parse(const Json& j) {
  Result<SynthRecipe> r = parseRecipe(j, 44100);
  EXPECT_TRUE(r) << r.error();
  return r ? *r : SynthRecipe{};
}

// Counting from 1 keeps s[i - 1] in range and gives 0 for a clip of fewer than two samples.
float largestStep(const std::vector<float>& s) {
  float m = 0.f;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
  return m;
}

TEST(Synth, ShippedRecipesAreAudibleWithoutClippingAndRenderTheSameTwice) {
  Log log;
  ClipLibrary lib(soundsDir(), log);
  const std::vector<std::string> needed = {"engine_diesel", "horn",    "engine_start", "engine_stop",
                                           "hydraulic",     "indicator", "alarm",      "door",
                                           "clank",         "success", "failure",      "ambient"};
  auto names = lib.recipeNames();
  for (const auto& n : needed) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  // The loop runs over the names the library lists, not over the needed ones, so a newly added
  // recipe is checked too.
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    SynthRecipe r = parse(*lib.recipe(name));
    std::vector<float> a = renderRecipe(r);
    ASSERT_EQ(a.size(), static_cast<size_t>(std::lround(r.length * r.sampleRate)));
    float peak = 0.f;
    for (float v : a) {
      // This has to be tested on its own: a comparison with NaN is false, so std::max would keep
      // the old peak and the limits below would still pass.
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, 0.99f);
    EXPECT_GE(peak, 0.1f);
    EXPECT_EQ(renderRecipe(r), a);
    if (r.loop) {
      // The jump from the last sample back to the first is no bigger than any step inside.
      EXPECT_LE(std::abs(a.front() - a.back()), largestStep(a));
    }
  }
  // The streamed front() is evaluated only when the check fails, that is when there is at least
  // one line to show.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(Synth, ALoopThatDoesNotHoldWholeCyclesStillJoinsSmoothly) {
  // 441.3 Hz does not fit 0.5 s in whole cycles; played raw, the seam would jump.
  SynthRecipe r = parse(Json::parse(R"({"length": 0.5, "loop": true, "layers": [{"wave": "sine", "freq": 441.3, "amp": 0.8}]})"));
  // Half a second holds 220.65 cycles. A raw sine starting at 0 would end near 0.8 x sin(2 pi x
  // 0.65), about -0.65, a jump some thirteen times its normal step.
  std::vector<float> a = renderRecipe(r);
  const float step = largestStep(a);
  // Without this fixed limit, a click inside the clip would raise step and let the seam check
  // below pass.
  EXPECT_LT(step, 0.06f);  // 2 pi f / rate x amp is about 0.05
  EXPECT_LE(std::abs(a.front() - a.back()), step);
}

TEST(Synth, NoiseDependsOnTheSeedOnly) {
  auto noise = [](int seed) {
    // The extra pair of braces makes "layers" an array holding one object; with one pair fewer it
    // would become the object itself.
    return renderRecipe(parse(Json{{"length", 0.05}, {"layers", {{{"wave", "noise"}, {"seed", seed}}}}}));
  };
  EXPECT_EQ(noise(7), noise(7));
  EXPECT_NE(noise(7), noise(8));
}

TEST(Synth, ClipHoldsTheMixAs16BitSamples) {
  SynthRecipe r = parse(Json::parse(R"({"length": 0.1, "sampleRate": 8000, "layers": [{"wave": "square", "freq": 100, "amp": 2}]})"));
  AudioClip c = synthesize(r, "loud");
  EXPECT_EQ(c.name, "loud");
  EXPECT_EQ(c.sampleRate, 8000);
  EXPECT_EQ(c.frameCount(), 800u);
  // Over full scale is clamped, not wrapped round to the other sign.
  EXPECT_EQ(*std::max_element(c.samples.begin(), c.samples.end()), 32767);
  // The limits are symmetrical, although an int16_t could also hold -32768.
  EXPECT_EQ(*std::min_element(c.samples.begin(), c.samples.end()), -32767);
}

TEST(Synth, BrokenRecipesSayWhatIsWrong) {
  struct Row {
    const char* recipe;
    const char* error;
  };
  const Row rows[] = {
      {R"({"length": 1})", "recipe.layers"},
      {R"({"length": 0, "layers": [{}]})", "recipe.length"},
      {R"({"layers": [{"wave": "kazoo"}]})", "layers[0].wave"},
      {R"({"layers": [{"freq": "high"}]})", "layers[0].freq"},
      {R"({"layers": [{}, {"frequency": 3}]})", "unknown key \"frequency\""},
      {R"({"layers": [{"filter": {"type": "notch"}}]})", "filter.type"},
      {R"({"layers": [{"freq": -5}]})", "must be positive"},
      {R"({"layers": [{"envelope": {"attack": -1}}]})", "must not be negative"},
      {R"({"loop": "yes", "layers": [{}]})", "recipe.loop"},
      {R"([1, 2])", "expected an object"},
  };
  for (const Row& row : rows) {
    Result<SynthRecipe> r = parseRecipe(Json::parse(row.recipe), 44100);
    EXPECT_FALSE(r) << row.recipe;
    // The match is on part of the message, so a row fixes the path or key that must be named and
    // leaves the rest of the wording free.
    EXPECT_NE(r.error().find(row.error), std::string::npos) << row.recipe << " -> " << r.error();
  }
}

}  // namespace
}  // namespace og
