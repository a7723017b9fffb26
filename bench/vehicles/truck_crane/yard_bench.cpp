// Frame cost of the crane yard headless: both vehicles, six slung loads, the hook released and
// swinging; and the physics step alone, for its share of the frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/register_all.h"
#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/power_panel/on_off_truck_crane.h"
#include "platform/app/app.h"
#include "platform/audio/audio_services.h"
#include "platform/content/scene_loader.h"
#include "platform/core/content_folder.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_assets.h"

namespace og {
namespace {

struct Yard {
  Engine engine;
  Input input;
  std::unique_ptr<PrefStore> prefs = PrefStore::inMemory(engine.log);
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<Scene> scene;

  Yard() {
    engine.headless = true;
    engine.input = &input;
    engine.prefs = prefs.get();  // the level's settings loader reads the player's choices
    // The same content folder the game finds: beside the executable, from any working folder.
    const std::string dir = findContentDir("");
    engine.services.set(std::make_unique<ContentFolder>(ContentFolder{dir}));
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(dir, registry);
    engine.instantiator = content.get();
    engine.services.set(std::make_unique<UiAssets>(content->root().string()));
    installAudioServices(engine, content->root());
    std::vector<std::string> errors;
    scene = content->loadScene(engine, "yard", errors);
    if (!scene) return;
    frame();
    auto* power = scene->findFirst<ONOFFTruckCrane>();
    auto* crane = scene->findFirst<CraneController>();
    power->StartCrane();
    power->vincaktif();
    crane->hokac();
    crane->limitHook = 4.f;
    for (int i = 0; i < 100; ++i) frame();
  }
  void frame() {
    input.applyFrame(FrameInput{}, 0.02f);
    scene->runFrame(0.02f);
  }
};

// Out of line so that callgrind can count the measured frames alone (--toggle-collect).
[[gnu::noinline]] void measuredFrame(Yard& y) { y.frame(); }

void BM_YardFrame(benchmark::State& state) {
  Yard y;
  if (!y.scene) {
    state.SkipWithError("yard scene did not load: no content folder found");
    return;
  }
  for (auto _ : state) measuredFrame(y);
}
BENCHMARK(BM_YardFrame)->Unit(benchmark::kMicrosecond);

void BM_YardPhysicsStep(benchmark::State& state) {
  Yard y;
  if (!y.scene) {
    state.SkipWithError("yard scene did not load: no content folder found");
    return;
  }
  PhysicsWorld& world = y.scene->system<PhysicsWorld>();
  for (auto _ : state) {
    world.fixedStep(0.02f);
    world.afterFixedStep();
  }
}
BENCHMARK(BM_YardPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace og
