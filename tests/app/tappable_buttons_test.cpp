// Every button a shipped scene shows at its start can be tapped at its centre: no transparent
// panel or label lies over it and swallows the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_widget.h"
#include "platform/ui/ui_system.h"
#include "tests/support/shipped_crane_rig.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// Loads shipped scene `name`, runs its first frames, lets `prepare` change what is shown, and
// checks every shown button takes a tap at its centre at 1280x720.
void expectEveryShownButtonTappable(const std::string& name, const std::function<void(Scene&)>& prepare = {}) {
  test::ShippedSceneRig rig(name);
  ASSERT_TRUE(rig.loaded);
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
    expectEveryShownButtonTappable(name);
  }
}

// The tip stays up until the player taps Tip again, so it must leave every control free.
TEST(ShippedScenes, TheLevelTipCoversNoButton) {
  for (const char* name : {"vinc", "traktor", "dozer", "forklift"}) {
    SCOPED_TRACE(name);
    expectEveryShownButtonTappable(name, [](Scene& scene) {
      SceneObject* tip = scene.findPath("/Canvas/Helper");
      ASSERT_NE(tip, nullptr);
      tip->setActive(true);
    });
  }
}

// The finish screen's title and the parking countdown sit clear of the HUD's objective line,
// which stays on screen with them, and the countdown clear of the tip bar, which may be open as
// the machine parks; the boxes are compared at the reference size, where a layout unit is a pixel.
TEST(ShippedScenes, FinishTitleAndCountdownClearTheObjectiveLineAndTheTip) {
  for (const char* name : {"vinc", "traktor", "dozer", "forklift"}) {
    SCOPED_TRACE(name);
    test::ShippedSceneRig rig(name);
    ASSERT_TRUE(rig.loaded);
    rig.frames(3);
    const std::pair<const char*, const char*> pairs[] = {{"/Canvas/FinishMenu/Title", "/Canvas/Goal/Objective"},
                                                         {"/Canvas/TimerCountMen", "/Canvas/Goal/Objective"},
                                                         {"/Canvas/TimerCountMen", "/Canvas/Helper"}};
    for (const auto& [first, second] : pairs) {
      SceneObject* a = rig.scene->findPath(first);
      SceneObject* b = rig.scene->findPath(second);
      ASSERT_TRUE(a && b) << first << " " << second;
      for (SceneObject* o : {a, b})
        for (; o; o = o->parentObject()) o->setActive(true);
      UiSystem& ui = rig.scene->system<UiSystem>();
      ui.setScreenSize(1280, 720);
      ui.layout();
      Vec2 pa, pb;
      ASSERT_TRUE(ui.screenCentre(*a, pa) && ui.screenCentre(*b, pb));
      const float halfHeights = a->getComponent<RectWidget>()->size.y / 2.f + b->getComponent<RectWidget>()->size.y / 2.f;
      EXPECT_GE(std::abs(pa.y - pb.y), halfHeights) << first << " at " << pa.y << ", " << second << " at " << pb.y;
    }
  }
}

// The garage's buttons stand clear of the turntable on every common window shape: its rim, top
// and bottom edge, lies under no button.
TEST(ShippedScenes, GarageButtonsLeaveTheTurntableFree) {
  test::ShippedSceneRig rig("Garage");
  ASSERT_TRUE(rig.loaded);
  rig.frames(3);
  SceneObject* table = rig.scene->findPath("/Turntable");
  SceneObject* camObj = rig.scene->findWithTag("MainCamera");
  ASSERT_TRUE(table && camObj);
  Camera* cam = camObj->getComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  // The primitive cylinder is 0.5 across and 2 high before the node's scale.
  const Vec3 centre = table->node().position();
  const Vec3 scale = table->node().localScale();
  UiSystem& ui = rig.scene->system<UiSystem>();
  for (auto [w, h] : {std::pair{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    cam->setPixelSize(w, h);
    ui.setScreenSize(w, h);
    ui.layout();
    for (int i = 0; i < 48; ++i) {
      const float a = static_cast<float>(i) * 2.f * 3.14159265f / 48.f;
      for (float y : {-1.f, 1.f}) {
        const Vec3 rim = centre + Vec3(std::cos(a) * 0.5f * scale.x, y * scale.y, std::sin(a) * 0.5f * scale.z);
        const Vec3 p = cam->worldToScreenPoint(rim);
        if (p.z <= 0.f || p.x < 0.f || p.y < 0.f || p.x > static_cast<float>(w) || p.y > static_cast<float>(h)) continue;
        // The drag area behind everything, the whole screen, turns the camera: it is no button.
        Selectable* hit = ui.controlAt(Vec2(p.x, p.y));
        const RectWidget* r = hit ? hit->object().getComponent<RectWidget>() : nullptr;
        const bool wholeScreen = r && r->anchorMin == Vec2(0.f) && r->anchorMax == Vec2(1.f);
        const bool button = hit && hit->object().getComponent<Button>() && !wholeScreen;
        EXPECT_FALSE(button) << hit->object().path() << " over the turntable's rim at " << p.x << ", " << p.y;
      }
    }
  }
}

}  // namespace
}  // namespace og
