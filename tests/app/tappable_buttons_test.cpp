// Every button a shipped scene shows at its start can be tapped at its centre: no transparent
// panel or label lies over it and swallows the finger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/register_all.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// Loads shipped scene `name`, runs its first frames, lets `prepare` change what is shown, and
// checks every shown button takes a tap at its centre at 1280x720.
void expectEveryShownButtonTappable(const fs::path& content, const std::string& name,
                                    const std::function<void(Scene&)>& prepare = {}) {
  test::SceneRig rig(name);
  Registry& registry = rig.engine.services.set(std::make_unique<Registry>());
  registerAllComponents(registry);
  ContentLibrary lib(content, registry);
  rig.engine.instantiator = &lib;
  ASSERT_TRUE(rig.load(lib, name));
  Scene* scene = rig.scene.get();
  for (int i = 0; i < 3; ++i) {
    rig.input.beginFrame(0.02f);
    scene->runFrame(0.02f);
  }
  if (prepare) prepare(*scene);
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

TEST(ShippedScenes, EveryShownButtonTakesATapAtItsCentre) {
  fs::path content = std::getenv("OUTRIGGER_CONTENT");
  for (const auto& e : fs::directory_iterator(content / "scenes")) {
    std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    expectEveryShownButtonTappable(content, name);
  }
}

// The tip stays up until the player taps Tip again, so it must leave every control free.
TEST(ShippedScenes, TheLevelTipCoversNoButton) {
  fs::path content = std::getenv("OUTRIGGER_CONTENT");
  for (const char* name : {"vinc", "traktor", "dozer", "forklift"}) {
    SCOPED_TRACE(name);
    expectEveryShownButtonTappable(content, name, [](Scene& scene) {
      SceneObject* tip = scene.findPath("/Canvas/Helper");
      ASSERT_NE(tip, nullptr);
      tip->setActive(true);
    });
  }
}

}  // namespace
}  // namespace og
