// Scene switches the way the runner makes them headless: build the next scene from its file,
// drop the old one (its destroy steps run), then run the new one's first frame (wake-up and
// start). Argument: the crane level shown.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/app/app.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/core/content_folder.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"

namespace og {
namespace {

struct Game {
  Engine engine;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<PrefStore> prefs;
  Input input;
  std::unique_ptr<Scene> scene;

  Game() {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    // The same content folder the game finds: beside the executable, from any working folder.
    const std::string root = findContentDir("");
    engine.services.set(std::make_unique<ContentFolder>(ContentFolder{root}));
    content = std::make_unique<ContentLibrary>(root, registry);
    engine.instantiator = content.get();
    engine.headless = true;
    prefs = PrefStore::inMemory(engine.log);
    engine.prefs = prefs.get();
    engine.input = &input;
  }

  bool switchTo(const std::string& name) {
    std::vector<std::string> errors;
    engine.setActiveSceneName(name);
    auto next = content->loadScene(engine, name, errors);
    if (!next) return false;
    scene.reset();
    scene = std::move(next);
    scene->runFrame(0.02f);
    return true;
  }
};

void BM_MenuToCraneLevel(benchmark::State& state) {
  Game g;
  g.prefs->setInt("TruckLevelNumvinc", 4);
  g.prefs->setInt("TruckLevelIDvinc", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    if (!g.switchTo("menu")) return state.SkipWithError("menu scene refused");
    state.ResumeTiming();
    if (!g.switchTo("vinc")) return state.SkipWithError("vinc scene refused");
  }
}
BENCHMARK(BM_MenuToCraneLevel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_CraneLevelReload(benchmark::State& state) {
  Game g;
  g.prefs->setInt("TruckLevelIDvinc", static_cast<int>(state.range(0)));
  if (!g.switchTo("vinc")) return state.SkipWithError("vinc scene refused");
  for (auto _ : state) {
    if (!g.switchTo("vinc")) return state.SkipWithError("vinc scene refused");
  }
}
BENCHMARK(BM_CraneLevelReload)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace og
