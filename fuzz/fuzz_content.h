#pragma once
// What the content fuzz targets share: a headless engine with the engine's own component types
// and the shipped content folder, made once per process.

#include <memory>

#include "platform/audio/register.h"
#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"
#include "platform/physics/register.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"

namespace og::fuzz {

struct ContentRig {
  Registry registry;
  Engine engine;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<PrefStore> prefs;

  ContentRig() {
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerUiComponents(registry);
    registerAudioComponents(registry);
    engine.headless = true;
    content = std::make_unique<ContentLibrary>(OG_FUZZ_CONTENT_DIR, registry);
    // Small enough that a fan-out shows quickly, large enough for every shipped scene.
    content->setMaxObjectsPerLoad(20000);
    engine.instantiator = content.get();
    prefs = PrefStore::inMemory(engine.log);
    engine.prefs = prefs.get();
  }
};

}  // namespace og::fuzz
