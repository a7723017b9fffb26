// Every button a shipped scene shows at its start can be tapped at its centre: no transparent
// panel or label lies over it and swallows the finger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/register_all.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace og {
namespace {

namespace fs = std::filesystem;

TEST(ShippedScenes, EveryShownButtonTakesATapAtItsCentre) {
  fs::path content = std::getenv("OUTRIGGER_CONTENT");
  for (const auto& e : fs::directory_iterator(content / "scenes")) {
    std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    Engine engine;
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    ContentLibrary lib(content, registry);
    engine.instantiator = &lib;
    auto prefs = PrefStore::inMemory(engine.log);
    engine.prefs = prefs.get();
    Input input;
    engine.input = &input;
    engine.setActiveSceneName(name);
    std::vector<std::string> errors;
    auto scene = lib.loadScene(engine, name, errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
    for (int i = 0; i < 3; ++i) {
      input.beginFrame(0.02f);
      scene->runFrame(0.02f);
    }
    UiSystem& ui = scene->system<UiSystem>();
    ui.setScreenSize(1280, 720);
    ui.layout();
    for (Button* b : scene->findAll<Button>()) {
      if (!b->isActiveAndEnabled() || !b->interactable) continue;
      Vec2 centre;
      if (!ui.screenCentre(b->object(), centre)) continue;
      Selectable* hit = ui.controlAt(centre);
      EXPECT_EQ(hit, b) << b->object().path() << " is covered by "
                        << (hit ? hit->object().path() : std::string("a panel that takes no taps"));
    }
  }
}

}  // namespace
}  // namespace og
