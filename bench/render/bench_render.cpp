// Render submission cost and draw calls for 500 lit meshes and 2 lights, and offscreen frames
// per second at 1280×720 for each quality level. Every engine frame is paired with a frame of
// the bare-GL floor drawing the same layout in the same context (outside the timed part), so
// the ratio engine / floor holds even while the machine's load moves.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "bench/support/cpu_clock.h"
#include "bench/render/bare_gl_floor.h"
#include "bench/render/bench_scene.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_context.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"

namespace og {
namespace {

using bench::processSeconds;
using bench::threadSeconds;
using bench::wallSeconds;

constexpr int kWidth = 1280, kHeight = 720;

struct Bench {
  std::unique_ptr<GraphicsContext> gl;
  Engine engine;
  std::unique_ptr<Scene> scene;
  Renderer* renderer = nullptr;
  bench::BareGlFloor floor;

  bool init(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("OUTRIGGER_CONTENT", OG_CONTENT_DIR, 0);
    // The bare floor draws its boxes straight onto the window, depth tested.
    auto r = GraphicsContext::create("bench", kWidth, kHeight, false, 24);
    if (!r) {
      state.SkipWithError(("no GL context: " + r.error()).c_str());
      return false;
    }
    gl = std::move(*r);
    gl->setVsync(false);
    if (!floor.init(kWidth, kHeight)) {
      state.SkipWithError("bare GL floor shader failed");
      return false;
    }
    renderer = &engine.services.set(std::make_unique<Renderer>(engine, gl.get()));
    scene = std::make_unique<Scene>(engine, "bench");
    auto& cam = scene->createObject("Camera");
    cam.node().setPosition(bench::kCameraPosition);
    cam.node().lookAt(bench::kCameraTarget);
    cam.addComponent<Camera>();
    auto& sun = scene->createObject("Sun");
    sun.node().setEulerAngles(bench::kSunEuler);
    sun.addComponent<Light>().type = LightType::Directional;
    auto& lamp = scene->createObject("Lamp");
    lamp.node().setPosition(bench::kLampPosition);
    auto& pl = lamp.addComponent<Light>();
    pl.range = bench::kLampRange;
    pl.color = bench::kLampColor;
    MaterialLibrary& lib = MaterialLibrary::of(engine);
    auto& ground = scene->createObject("Ground").addComponent<MeshRenderer>();
    ground.mesh = "plane";
    ground.object().node().setLocalScale(Vec3(8, 1, 8));
    ground.setSharedMaterial(lib.find("Ground"));
    for (int i = 0; i < bench::kObjectCount - 1; ++i) {
      const bench::Placed p = bench::placed(i);
      auto& o = scene->createObject("Box");
      o.node().setPosition(p.position);
      o.node().setEulerAngles(p.euler);
      auto& mr = o.addComponent<MeshRenderer>();
      mr.mesh = p.cylinder ? "cylinder" : "box";
      mr.setSharedMaterial(lib.find(bench::kBoxMaterials[size_t(p.material)]));
    }
    return true;
  }
  // Builds shaders, meshes and targets outside the timed loop.
  void warmUp() {
    for (int i = 0; i < 2; ++i) {
      renderer->renderScene(*scene);
      floor.draw();
      ++engine.time.frameCount;
    }
    glFinish();
  }
};

// Seconds one frame took.
struct FrameCost {
  double submit = 0;  // CPU of the calling thread until the calls return
  double wall = 0;    // until the picture is finished
  double work = 0;    // CPU of all threads until the picture is finished
  void operator+=(const FrameCost& o) {
    submit += o.submit;
    wall += o.wall;
    work += o.work;
  }
};

template <class Draw>
FrameCost measure(Draw&& draw) {
  glFinish();
  FrameCost c;
  const double t0 = threadSeconds(), w0 = wallSeconds(), p0 = processSeconds();
  draw();
  c.submit = threadSeconds() - t0;
  glFinish();
  c.wall = wallSeconds() - w0;
  c.work = processSeconds() - p0;
  return c;
}

// The floor's frame, with the benchmark's timer paused.
FrameCost floorFrame(benchmark::State& state, Bench& b) {
  state.PauseTiming();
  const FrameCost c = measure([&] { b.floor.draw(); });
  state.ResumeTiming();
  return c;
}

void BM_RenderSubmission500Meshes(benchmark::State& state) {
  Bench b;
  if (!b.init(state)) return;
  QualitySettings::of(b.engine).setQualityLevel(int(state.range(0)));
  b.warmUp();
  double engineCpu = 0;
  FrameCost floor;
  for (auto _ : state) {
    const double c0 = threadSeconds();
    b.renderer->renderScene(*b.scene);
    engineCpu += threadSeconds() - c0;
    ++b.engine.time.frameCount;
    floor += floorFrame(state, b);
  }
  glFinish();
  const double n = double(state.iterations());
  state.counters["drawCalls"] = b.renderer->stats().drawCalls;
  state.counters["triangles"] = b.renderer->stats().triangles;
  state.counters["engineCpuUs"] = engineCpu / n * 1e6;
  state.counters["floorCpuUs"] = floor.submit / n * 1e6;
  state.counters["cpuRatio"] = engineCpu / floor.submit;
}
// Submission is the CPU time of the calls until they return; each frame is finished untimed, and
// llvmpipe rasterises on its own threads.
BENCHMARK(BM_RenderSubmission500Meshes)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_FramesPerSecond1280x720(benchmark::State& state) {
  Bench b;
  if (!b.init(state)) return;
  QualitySettings::of(b.engine).setQualityLevel(int(state.range(0)));
  b.scene->find("Camera")->addComponent<Bloom>();
  b.warmUp();
  FrameCost engine, floor;
  for (auto _ : state) {
    engine += measure([&] { b.renderer->renderScene(*b.scene); });
    ++b.engine.time.frameCount;
    floor += floorFrame(state, b);
  }
  const double n = double(state.iterations());
  state.counters["fps"] = n / engine.wall;
  state.counters["floorFps"] = n / floor.wall;
  state.counters["ratio"] = engine.wall / floor.wall;
  // CPU milliseconds of all threads per frame, and their ratio: steadier than fps on a busy machine.
  state.counters["workMs"] = engine.work / n * 1e3;
  state.counters["floorWorkMs"] = floor.work / n * 1e3;
  state.counters["workRatio"] = engine.work / floor.work;
  state.counters["drawCalls"] = b.renderer->stats().drawCalls;
  if (const char* shot = std::getenv("OUTRIGGER_BENCH_SHOT")) {
    std::string error;
    b.renderer->renderScene(*b.scene);
    b.renderer->screenshot(std::string(shot) + std::to_string(state.range(0)) + ".png", &error);
    b.floor.draw();
    b.renderer->screenshot(std::string(shot) + "floor.png", &error);
  }
}
BENCHMARK(BM_FramesPerSecond1280x720)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor alone: frames per second and draw calls of the simplest loop.
void BM_BareGlFloor(benchmark::State& state) {
  Bench b;
  if (!b.init(state)) return;
  b.warmUp();
  for (auto _ : state) {
    b.floor.draw();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = b.floor.drawCalls();
}
BENCHMARK(BM_BareGlFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace og
