#pragma once
// A headless scene with scripted keys: each frame names the keys held in it, and the rig turns
// changes into down and up events before stepping the scene.

#include <cstdlib>
#include <set>

#include "platform/audio/audio_services.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace og::test {

struct Rig {
  Engine engine;
  Input input;
  Scene scene{engine, "test"};
  std::set<KeyCode> held;

  Rig() {
    engine.input = &input;
    if (const char* content = std::getenv("OUTRIGGER_CONTENT")) installAudioServices(engine, content);
  }

  /// One frame with exactly `keys` held.
  void frame(std::set<KeyCode> keys = {}, float dt = 0.02f) {
    FrameInput f;
    for (KeyCode k : held)
      if (!keys.count(k)) f.keys.push_back({k, false});
    for (KeyCode k : keys)
      if (!held.count(k)) f.keys.push_back({k, true});
    held = std::move(keys);
    input.applyFrame(f, dt);
    scene.runFrame(dt);
  }
  void frames(int n, const std::set<KeyCode>& keys = {}, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) frame(keys, dt);
  }
  SceneObject& object(const char* name, SceneObject* parent = nullptr) { return scene.createObject(name, parent); }
};

}  // namespace og::test
