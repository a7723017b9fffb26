// Render submission cost and draw calls for 500 lit meshes and 2 lights, and offscreen frames
// per second at 1280×720 for each quality level.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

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

struct Bench {
  std::unique_ptr<GraphicsContext> gl;
  Engine engine;
  std::unique_ptr<Scene> scene;
  Renderer* renderer = nullptr;

  bool init(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto r = GraphicsContext::create("bench", 1280, 720, false);
    if (!r.context) {
      state.SkipWithError(("no GL context: " + r.error).c_str());
      return false;
    }
    gl = std::move(r.context);
    gl->setVsync(false);
    renderer = &engine.services.set(std::make_unique<Renderer>(engine, gl.get()));
    scene = std::make_unique<Scene>(engine, "bench");
    auto& cam = scene->createObject("Camera");
    cam.node().setPosition({0, 12, -30});
    cam.node().lookAt({0, 0, 10});
    cam.addComponent<Camera>();
    auto& sun = scene->createObject("Sun");
    sun.node().setEulerAngles({45, 30, 0});
    sun.addComponent<Light>().type = LightType::Directional;
    auto& lamp = scene->createObject("Lamp");
    lamp.node().setPosition({0, 3, 0});
    auto& pl = lamp.addComponent<Light>();
    pl.range = 20;
    pl.color = Vec4(1, 0.8f, 0.5f, 1);
    MaterialLibrary& lib = MaterialLibrary::of(engine);
    const char* mats[] = {"CraneYellow", "TruckRed", "Steel", "Concrete"};
    auto& ground = scene->createObject("Ground").addComponent<MeshRenderer>();
    ground.mesh = "plane";
    ground.object().node().setLocalScale(Vec3(8, 1, 8));
    ground.setSharedMaterial(lib.find("Ground"));
    for (int i = 0; i < 499; ++i) {
      auto& o = scene->createObject("Box");
      o.node().setPosition({float(i % 25 - 12) * 2.f, 0.5f + float(i % 3) * 0.5f, float(i / 25) * 2.f});
      o.node().setEulerAngles({0, float(i * 17 % 360), 0});
      auto& mr = o.addComponent<MeshRenderer>();
      mr.mesh = i % 5 == 0 ? "cylinder" : "box";
      mr.setSharedMaterial(lib.find(mats[i % 4]));
    }
    return true;
  }
  // Builds shaders, meshes and targets outside the timed loop.
  void warmUp() {
    for (int i = 0; i < 2; ++i) {
      renderer->renderScene(*scene);
      ++engine.time.frameCount;
    }
    glFinish();
  }
};

void BM_RenderSubmission500Meshes(benchmark::State& state) {
  Bench b;
  if (!b.init(state)) return;
  QualitySettings::of(b.engine).setQualityLevel(int(state.range(0)));
  b.warmUp();
  for (auto _ : state) {
    b.renderer->renderScene(*b.scene);
    ++b.engine.time.frameCount;
  }
  glFinish();
  state.counters["drawCalls"] = b.renderer->stats().drawCalls;
  state.counters["triangles"] = b.renderer->stats().triangles;
}
// CPU time is the submission cost; llvmpipe rasterises on other threads.
BENCHMARK(BM_RenderSubmission500Meshes)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_FramesPerSecond1280x720(benchmark::State& state) {
  Bench b;
  if (!b.init(state)) return;
  QualitySettings::of(b.engine).setQualityLevel(int(state.range(0)));
  b.scene->find("Camera")->addComponent<Bloom>();
  b.warmUp();
  for (auto _ : state) {
    b.renderer->renderScene(*b.scene);
    glFinish();
    ++b.engine.time.frameCount;
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = b.renderer->stats().drawCalls;
  if (const char* shot = std::getenv("OUTRIGGER_BENCH_SHOT")) {
    std::string error;
    b.renderer->screenshot(std::string(shot) + std::to_string(state.range(0)) + ".png", &error);
  }
}
BENCHMARK(BM_FramesPerSecond1280x720)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace og
