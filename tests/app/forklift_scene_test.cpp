/*
 * Loads the forklift scene twice, with the game's components registered, and drives the two copies
 * side by side. One copy gets sets of held keys along with its frames, the other gets press and
 * release events through the UI system. Each movement phase steps both copies for the same number
 * of frames, so the heights of their lift cars can be compared directly. A pressed button stays
 * down until its release is sent, while keys count only for the frames they are passed with.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "app/register_all.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// The forklift family's scene as shipped, on the rack level.
struct ForkliftScene : test::SceneRig {
  std::unique_ptr<ContentLibrary> content;

  // The order matters: components are registered before the library builds objects from them, and
  // the level is stored before load() so that the scene starts on it.
  ForkliftScene() : SceneRig("forklift") {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    const char* root = std::getenv("OUTRIGGER_CONTENT");
    content = std::make_unique<ContentLibrary>(root ? root : "content", registry);
    engine.instantiator = content.get();
    prefs->setInt("TruckLevelIDforklift", 1);
    load(*content, "forklift");
  }
  float forksY() const { return scene->findPath("/Forklift/Mast/ChannelL/LiftCar")->node().position().y; }
  void control(ControlEventSample::Kind kind, const char* path) {
    scene->system<UiSystem>().handle({}, {{kind, path}});
  }
};

// A touch player reaches the rack's top beams only if the mast buttons move the mast as far and
// as fast as its keys, and stop when let go.
TEST(ForkliftScene, MastButtonsMoveTheMastLikeItsKeys) {
  using Kind = ControlEventSample::Kind;
  // T is in both sets; the second key picks the direction.
  const std::set<KeyCode> raiseKeys = {KeyCode::T, KeyCode::Period};
  const std::set<KeyCode> lowerKeys = {KeyCode::T, KeyCode::Comma};
  ForkliftScene byKey, byButton;
  ASSERT_TRUE(byKey.scene && byButton.scene);
  byKey.frames(10);
  byButton.frames(10);
  const float start = byKey.forksY();
  ASSERT_NEAR(byButton.forksY(), start, 1e-4f);

  byKey.frames(50, raiseKeys);
  byButton.control(Kind::Press, "/Canvas/MastUp");
  byButton.frames(50);
  EXPECT_GT(byKey.forksY(), start + 0.3f) << "the keys raise the mast";
  EXPECT_NEAR(byButton.forksY(), byKey.forksY(), 1e-3f) << "the button raises it as far";

  // Two frames let the release take effect before the height is noted; twenty more would show any
  // drift.
  byButton.control(Kind::Release, "/Canvas/MastUp");
  byButton.frames(2);
  const float held = byButton.forksY();
  byButton.frames(20);
  EXPECT_NEAR(byButton.forksY(), held, 1e-4f) << "let go, the mast stays where it is";

  // These idle frames match the two the other copy ran after its release.
  byKey.frames(2);
  byKey.frames(30, lowerKeys);
  byButton.control(Kind::Press, "/Canvas/MastDown");
  byButton.frames(30);
  byButton.control(Kind::Release, "/Canvas/MastDown");
  byButton.frames(1);
  byKey.frames(1);
  EXPECT_LT(byButton.forksY(), held - 0.15f) << "the other button lowers it";
  EXPECT_NEAR(byButton.forksY(), byKey.forksY(), 1e-3f) << "as far as the keys";
}

}  // namespace
}  // namespace og
