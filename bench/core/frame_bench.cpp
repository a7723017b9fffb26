// The engine's own cost: one frame of 1,000 objects with three components each, and loading a
// 1,000-object scene from JSON.
#include <benchmark/benchmark.h>

#include "platform/content/scene_loader.h"
#include "platform/core/scene.h"

namespace og {
namespace {

// The three components each override a different step (update, fixedUpdate, lateUpdate), so the
// frame benchmark exercises all three kinds of dispatch with very little work in each.
struct Spinner : Component {
  float speed = 10.f;
  void update() override { node().setLocalEulerAngles({0.f, speed * static_cast<float>(time().time), 0.f}); }
};
struct Counter : Component {
  int n = 0;
  void fixedUpdate() override { ++n; }
};
struct Idle : Component {
  float value = 0.f;
  void lateUpdate() override { value += 1.f; }
};

void BM_Frame1000Objects(benchmark::State& state) {
  Engine engine;
  Scene scene(engine, "bench");
  for (int i = 0; i < 1000; ++i) {
    auto& o = scene.createObject("o" + std::to_string(i));
    o.addComponent<Spinner>();
    o.addComponent<Counter>();
    o.addComponent<Idle>();
  }
  // The first frame also wakes and starts the 3,000 components, so it is run before the timed
  // loop.
  scene.runFrame(1.f / 60.f);
  for (auto _ : state) scene.runFrame(1.f / 60.f);
  // The label only prints the aim; a slower run does not fail.
  state.SetLabel("aim: under 0.1 ms per frame");
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

void BM_Load1000ObjectScene(benchmark::State& state) {
  Registry registry;
  registry.add<Spinner>("Spinner").field("speed", &Spinner::speed);
  registry.add<Counter>("Counter").field("n", &Counter::n);
  registry.add<Idle>("Idle").field("value", &Idle::value);
  Json objects = Json::array();
  for (int i = 0; i < 1000; ++i)
    objects.push_back({{"name", "o" + std::to_string(i)},
                       {"position", {i, 0, 0}},
                       {"components", {{{"type", "Spinner"}, {"speed", 3.0}}, {{"type", "Counter"}}, {{"type", "Idle"}}}}});
  // The text is built once, outside the loop, so generating it is not timed while parsing it is.
  std::string text = Json{{"objects", objects}}.dump();
  // The folder need not exist: the document is passed in directly and its objects name no prefab.
  ContentLibrary lib("/nonexistent", registry);
  Engine engine;
  for (auto _ : state) {
    Result<Json> doc = parseJsonText(text, "bench.json");
    // A new scene per iteration means that tearing down its 1,000 objects is timed along with the
    // loading.
    Scene scene(engine, "bench");
    std::vector<std::string> errors;
    bool ok = doc && lib.loadDocument(scene, *doc, "bench.json", errors);
    benchmark::DoNotOptimize(ok);
  }
  state.SetLabel("aim: under 20 ms");
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace og
