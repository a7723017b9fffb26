// Cost of one planar mirror per frame: the same small lit scene drawn offscreen at 1280×720
// without a mirror, and with a mirror floor at 256 and 512 texture sizes. Each mirror frame is
// paired with a plain frame in the same run, so the reported ratio holds while the load moves.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdlib>
#include <memory>

#include "bench/support/cpu_clock.h"
#include "cameras/mirror_reflection.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_context.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace og {
namespace {

using bench::processSeconds;

// One context and scene serve both texture sizes. The renderer belongs to the engine's services
// and the mirror to the floor object, so both pointers here are only borrowed.
struct MirrorBench {
  Engine engine;
  std::unique_ptr<GraphicsContext> gl;
  std::unique_ptr<Scene> scene;
  Renderer* renderer = nullptr;
  MirrorReflection* mirror = nullptr;

  // Without a graphics context this returns before the renderer is set, and the benchmark
  // recognises that by the null pointer.
  bool open() {
    // The final 0 keeps a driver already set in the environment; offscreen is only the default.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto made = GraphicsContext::create("mirror bench", 1280, 720, false);
    if (!made) return false;
    gl = std::move(*made);
    // With vsync on, swap() could wait for the display and lengthen the benchmark's frame time.
    gl->setVsync(false);
    engine.headless = false;
    renderer = &engine.services.set(std::make_unique<Renderer>(engine, gl.get()));
    scene = std::make_unique<Scene>(engine, "mirror bench");
    auto& camObj = scene->createObject("Camera");
    camObj.node().setPosition(Vec3(0, 3, -8));
    camObj.node().lookAt(Vec3(0, 0, 2));
    camObj.addComponent<Camera>();
    auto& sun = scene->createObject("Sun");
    sun.node().setEulerAngles(Vec3(40, 30, 0));
    sun.addComponent<Light>().type = LightType::Directional;
    auto paint = std::make_shared<Material>("paint", ShaderKind::Standard);
    paint->color = Vec4(0.9f, 0.5f, 0.1f, 1);
    // Five rows of eight boxes, each row 0.3 higher and 1.5 farther back. Box 39 has column 7 and
    // row 4, so it stands at (3.5, 1.7, 6).
    for (int i = 0; i < 40; ++i) {
      auto& o = scene->createObject("Box");
      o.node().setPosition(Vec3(float(i % 8) - 3.5f, 0.5f + float(i / 8) * 0.3f, float(i / 8) * 1.5f));
      auto& r = o.addComponent<MeshRenderer>();
      r.mesh = "box";
      r.setSharedMaterial(paint);
    }
    auto& floor = scene->createObject("Floor");
    floor.node().setLocalScale(Vec3(2.f));
    auto& fr = floor.addComponent<MeshRenderer>();
    fr.mesh = "plane";
    fr.setSharedMaterial(std::make_shared<Material>("mirror", ShaderKind::Mirror));
    mirror = &floor.addComponent<MirrorReflection>();
    // Runs one frame so that the components wake and start before anything is measured.
    scene->runFrame(0.02f);
    return renderer->ready();
  }
  // Draws without running the scene's update steps, so the timing holds rendering and the swap
  // alone.
  void frame() {
    renderer->renderScene(*scene);
    gl->swap();
  }
};

MirrorBench& bench() {
  // Static, so the context and scene are built on the first call and reused by the second size.
  static MirrorBench b;
  static const bool opened = b.open();
  (void)opened;
  return b;
}

void BM_MirrorFrame(benchmark::State& state) {
  MirrorBench& b = bench();
  if (!b.renderer || !b.renderer->ready()) {
    state.SkipWithError("no GL context");
    return;
  }
  const int size = int(state.range(0));
  double withMirror = 0, without = 0;
  for (auto _ : state) {
    b.mirror->setEnabled(true);
    b.mirror->m_TextureSize = size;
    // The process clock is read by hand because both halves of the pair need a figure, while the
    // benchmark's own timer is paused for the plain frame.
    double t = processSeconds();
    b.frame();
    withMirror += processSeconds() - t;
    state.PauseTiming();
    b.mirror->setEnabled(false);
    t = processSeconds();
    b.frame();
    without += processSeconds() - t;
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  // Summed seconds become milliseconds per frame: 0.5 s over 100 iterations gives 5 ms.
  state.counters["mirror_cpu_ms"] = withMirror / n * 1e3;
  state.counters["plain_cpu_ms"] = without / n * 1e3;
  state.counters["ratio"] = without > 0 ? withMirror / without : 0;
}
BENCHMARK(BM_MirrorFrame)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace og
