// The real yard and a crane level at 1280×720 offscreen, at each quality level, against a bare
// GL floor drawing the same triangles at the same resolution and anti-aliasing. Game and floor
// frames alternate in one run, so the ratio holds while the machine's load moves. Each frame is
// the app's: input, the scene's frame (its render point draws the cameras and the interface),
// the overlay's flush.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "bench/support/cpu_clock.h"
#include "app/register_all.h"
#include "bench/render/scene_floor.h"
#include "platform/audio/audio_services.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/graphics_context.h"
#include "platform/render/overlay.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_assets.h"

namespace og {
namespace {

using bench::processSeconds;
using bench::wallSeconds;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 0.02f;
const char* const kScenes[] = {"yard", "vinc"};

struct Game {
  std::unique_ptr<GraphicsContext> gl;
  Engine engine;
  Input input;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<Scene> scene;
  Renderer* renderer = nullptr;
  Overlay* overlay = nullptr;

  std::string open(const char* sceneName, int quality) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto made = GraphicsContext::create("bench", kWidth, kHeight, false);
    if (!made) return "no GL context: " + made.error();
    gl = std::move(*made);
    gl->setVsync(false);
    engine.headless = false;
    const char* dir = std::getenv("OUTRIGGER_CONTENT");
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(dir ? dir : OG_CONTENT_DIR, registry);
    engine.instantiator = content.get();
    engine.services.set(std::make_unique<UiAssets>(content->root().string()));
    prefs = PrefStore::inMemory(engine.log);
    engine.prefs = prefs.get();
    engine.input = &input;
    renderer = &engine.services.set(std::make_unique<Renderer>(engine, gl.get()));
    overlay = &engine.services.set(std::make_unique<Overlay>());
    installAudioServices(engine, content->root());
    QualitySettings::of(engine).setQualityLevel(quality);
    engine.setActiveSceneName(sceneName);
    std::vector<std::string> errors;
    scene = content->loadScene(engine, sceneName, errors);
    if (!scene) return std::string("scene ") + sceneName + " did not load";
    // Let the machines settle and every shader and target get made before timing.
    for (int i = 0; i < 60; ++i) frame();
    glFinish();
    return {};
  }
  void frame() {
    input.applyFrame(FrameInput{}, kDt);
    scene->runFrame(kDt);
    overlay->flush(kWidth, kHeight);
    ++engine.time.frameCount;
  }
};

struct Cost {
  double wall = 0, work = 0;
};

template <class Draw>
void measure(Cost& c, Draw&& draw) {
  glFinish();
  const double w0 = wallSeconds(), p0 = processSeconds();
  draw();
  glFinish();
  c.wall += wallSeconds() - w0;
  c.work += processSeconds() - p0;
}

void BM_SceneFrame(benchmark::State& state) {
  const char* name = kScenes[state.range(0)];
  const int quality = int(state.range(1));
  state.SetLabel(std::string(name) + " q" + std::to_string(quality));
  Game g;
  if (std::string error = g.open(name, quality); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  const QualityLevel& q = QualitySettings::of(g.engine).current();
  bench::SceneFloor floor;
  if (!floor.init()) {
    state.SkipWithError("floor shader failed");
    return;
  }
  Cost game, bare;
  for (auto _ : state) {
    measure(game, [&] { g.frame(); });
    state.PauseTiming();
    floor.capture(*g.scene, kWidth, kHeight, q.resolutionScale, q.msaaSamples);
    measure(bare, [&] { floor.draw(); });
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  // CPU milliseconds of all threads per frame (llvmpipe rasterises on its own threads): steadier
  // than frames per second on a shared machine.
  state.counters["workMs"] = game.work / n * 1e3;
  state.counters["floorWorkMs"] = bare.work / n * 1e3;
  state.counters["workRatio"] = game.work / bare.work;
  state.counters["fps"] = n / game.wall;
  state.counters["floorFps"] = n / bare.wall;
  const RenderStats& s = g.renderer->stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["uiDrawCalls"] = g.overlay->lastDrawCalls();
  state.counters["triangles"] = s.triangles;
  state.counters["floorDrawCalls"] = floor.drawCalls();
  state.counters["floorTriangles"] = floor.triangles();
  if (const char* shot = std::getenv("OUTRIGGER_BENCH_SHOT")) {
    std::string error;
    const std::string stem = std::string(shot) + name + "-q" + std::to_string(quality);
    g.frame();
    g.renderer->screenshot(stem + ".png", &error);
    floor.draw();
    g.renderer->screenshot(stem + "-floor.png", &error);
  }
}
BENCHMARK(BM_SceneFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"scene", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace og
