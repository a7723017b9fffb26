// The shipped garage and settings pages, played through their buttons and toggles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/register_all.h"
#include "cameras/camera_move.h"
#include "cameras/kameraacisi.h"
#include "cameras/mirror_reflection.h"
#include "controls/controls_help.h"
#include "controls/controls_page.h"
#include "kit/chase_camera.h"
#include "platform/app/engine_options.h"
#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/render/image_effects.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "progress/keys.h"
#include "tests/support/scene_rig.h"
#include "vehicles/backhoe/front_arrow.h"
#include "vehicles/forklift/moveliftcar.h"
#include "vehicles/truck_crane/hook_crane.h"

namespace og {
namespace {

struct ShippedPages : ::testing::Test {
  // Must stay ahead of registry, whose initializer puts the registry into this rig's engine.
  test::SceneRig rig;
  // The controls find the registry among the engine's services, as in the game.
  Registry& registry = rig.engine.services.set(std::make_unique<Registry>());
  std::unique_ptr<ContentLibrary> library;

  void SetUp() override {
    registerAllComponents(registry);
    const char* root = std::getenv("OUTRIGGER_CONTENT");
    library = std::make_unique<ContentLibrary>(root ? root : OUTRIGGER_SOURCE_DIR "/content", registry);
  }
  // Loading again replaces the scene but keeps the store, so objects fetched before the call must
  // be looked up again. The two frames let the new scene start before the test reads it.
  void open(const std::string& name) {
    ASSERT_TRUE(rig.load(*library, name));
    rig.frames(2);
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = rig.scene->findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Runs the calls stored on the button directly through the registry, with no pointer position
  // involved, so this doesn't show that the button can be reached on screen. The frame afterwards
  // lets labels and pages catch up.
  void click(const std::string& path) {
    Button* b = at(path).getComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    runOperationCalls(b->onClick, registry, rig.engine.log);
    rig.frame();
  }
  bool active(const std::string& path) { return at(path).activeSelf(); }
  std::string text(const std::string& path) { return at(path).getComponent<Text>()->text; }
};

TEST_F(ShippedPages, GarageSellsAnExhaustAndAnEngineUpgrade) {
  rig.prefs->setInt("Coins", 900);
  // Exhaust 0 has to be owned here for its lock to be hidden below.
  rig.prefs->setInt("0Exhaust0", 3);
  open("Garage");
  EXPECT_EQ(text("/Canvas/Money"), "900");
  EXPECT_FALSE(active("/Canvas/Exhaust0/Lock"));
  EXPECT_TRUE(active("/Canvas/Exhaust1/Lock"));
  EXPECT_EQ(text("/Canvas/Exhaust1/Price"), "350");
  EXPECT_TRUE(active("/Player/Exhaust0"));

  click("/Canvas/Exhaust1/Pick");
  EXPECT_TRUE(active("/Canvas/ShopWindow"));
  EXPECT_TRUE(active("/Player/Exhaust1"));
  click("/Canvas/ShopWindow/Buy");
  // 900 coins less the price of 350.
  EXPECT_EQ(rig.getInt("Coins"), 550);
  EXPECT_EQ(rig.getInt("0Exhaust1"), 3);
  EXPECT_EQ(rig.getInt("0ExhaustID"), 1);
  EXPECT_FALSE(active("/Canvas/ShopWindow"));
  EXPECT_FALSE(active("/Canvas/Exhaust1/Lock"));

  click("/Canvas/EngineUpgrade/Buy");
  EXPECT_EQ(rig.getInt("Engine0"), 1);
  // The upgrade took 500 of the 550 coins. The 50 left don't pay for a second one, so the next
  // click must leave the level at 1 and show the notice.
  EXPECT_EQ(text("/Canvas/Money"), "50");
  click("/Canvas/EngineUpgrade/Buy");
  EXPECT_EQ(rig.getInt("Engine0"), 1);
  EXPECT_TRUE(active("/Canvas/NotEnoughMoney"));

  click("/Canvas/Swatch3");
  EXPECT_EQ(rig.getInt("TruckColor0"), 3);

  // A new scene has no preview to show, so exhaust 1 on the model now comes from the stored
  // choice.
  open("Garage");
  EXPECT_TRUE(active("/Player/Exhaust1"));
  EXPECT_FALSE(active("/Player/Exhaust0"));
}

TEST_F(ShippedPages, EntrySettingsPageStoresAndAppliesItsToggles) {
  rig.prefs->setInt("FirstRun", 3);
  open("giris");
  click("/Canvas/Main/Settings");
  Toggle* sound = at("/Canvas/SettingsPage/AmbientSound").getComponent<Toggle>();
  Toggle* shafts = at("/Canvas/SettingsPage/SunShafts").getComponent<Toggle>();
  ASSERT_TRUE(sound && shafts);
  EXPECT_FALSE(sound->isOn);
  sound->setIsOn(true);
  shafts->setIsOn(true);
  rig.frame();
  // A toggle that is on is stored as 3, not 1.
  EXPECT_EQ(rig.getInt("AmbientSound"), 3);
  EXPECT_EQ(rig.getInt("Shaft"), 3);
  EXPECT_TRUE(at("/Ambient").getComponent<SoundEmitter>()->isPlaying());
  EXPECT_TRUE(at("/MenuCamera").getComponent<SunShafts>()->enabled());
  // Bloom was not touched, so switching the sun shafts on must not bring it along.
  EXPECT_FALSE(at("/MenuCamera").getComponent<Bloom>()->enabled());
}

// A finger on the garage's background turns the camera round the turntable; lifted, the camera
// stays where it was left.
TEST_F(ShippedPages, DraggingTheGarageBackgroundOrbitsTheCamera) {
  open("Garage");
  rig.frames(20);  // past the orbit's start sequence
  CameraMove* orbit = at("/MenuCamera").getComponent<CameraMove>();
  ASSERT_NE(orbit, nullptr);
  const float yaw0 = orbit->yaw();
  // One call is one frame with a single finger at a fixed height, so sideways travel is all that
  // can turn the camera.
  auto touch = [&](TouchPhase phase, float x) {
    FrameInput f;
    f.touches.push_back({0, phase, Vec2(x, 150.f)});
    rig.input.applyFrame(f, 0.02f);
    rig.scene->runFrame(0.02f);
  };
  touch(TouchPhase::Began, 640.f);
  EXPECT_TRUE(orbit->canDrag) << "the drag area switched dragging on";
  for (int i = 1; i <= 10; ++i) touch(TouchPhase::Moved, 640.f + 10.f * i);
  // Lifted at the x of the last move, so the release adds no travel.
  touch(TouchPhase::Ended, 740.f);
  EXPECT_FALSE(orbit->canDrag);
  // Ten moves of 10 px make 100 px; at 12 degrees per pixel and second and frames of 0.02 s that
  // is 24 degrees in all.
  EXPECT_NEAR(orbit->yaw() - yaw0, 100.f * 12.f * 0.02f, 1e-3f) << "10 px of finger travel turn 2.4 degrees";
  // Compared exactly after five idle frames, so any drift or leftover spin after the finger lifts
  // fails.
  const Vec3 left = at("/MenuCamera").node().position();
  rig.frames(5);
  EXPECT_EQ(at("/MenuCamera").node().position(), left);
}

// A mirror hands its picture to its own materials: two mirrors sharing one would both show the
// view of whichever rendered last. Both trucks carry two side mirrors; the crane road a puddle.
TEST_F(ShippedPages, EveryMirrorHasAMirrorMaterialOfItsOwn) {
  const char* root = std::getenv("OUTRIGGER_CONTENT");
  const std::filesystem::path scenes = std::filesystem::path(root ? root : OUTRIGGER_SOURCE_DIR "/content") / "scenes";
  int inVinc = 0;
  // Goes through the scenes folder itself, so a scene added there is covered without changing this
  // test.
  for (const auto& file : std::filesystem::directory_iterator(scenes)) {
    const std::string name = file.path().stem().string();
    SCOPED_TRACE(name);
    ASSERT_TRUE(rig.load(*library, name));
    // Begun afresh for each scene: sharing matters between mirrors that are loaded together. The
    // path is kept so that a failure can name both mirrors.
    std::map<const Material*, std::string> owner;
    for (MirrorReflection* m : rig.scene->findAll<MirrorReflection>()) {
      MeshRenderer* r = m->object().getComponent<MeshRenderer>();
      ASSERT_NE(r, nullptr) << m->object().name();
      bool reflects = false;
      for (const auto& mat : r->sharedMaterials()) {
        // Empty slots and ordinary materials such as a frame's are passed over; what counts is a
        // material with a reflection texture.
        if (!mat || !mat->hasProperty("_ReflectionTex")) continue;
        reflects = true;
        // emplace keeps the first entry when the material is already there, so it->second names
        // the mirror that had it first. A mirror listing the same reflecting material in two slots
        // fails as well.
        const auto [it, fresh] = owner.emplace(mat.get(), m->object().path());
        EXPECT_TRUE(fresh) << m->object().path() << " shares its mirror material with " << it->second;
      }
      EXPECT_TRUE(reflects) << m->object().name() << " has no material that shows a reflection";
      if (name == "vinc") ++inVinc;
    }
  }
  // Two trucks with two mirrors each and the puddle make 5. The count also keeps the test from
  // passing when no mirrors are found at all.
  EXPECT_EQ(inVinc, 5) << "two side mirrors on each truck and the puddle";
}

// Dragging with the mouse on the garage's free floor orbits the camera, as a finger does.
TEST_F(ShippedPages, GarageCameraOrbitsWithTheMouse) {
  open("Garage");
  rig.frames(20);  // past the camera's start
  CameraMove* cam = at("/MenuCamera").getComponent<CameraMove>();
  ASSERT_NE(cam, nullptr);
  const float yaw = cam->yaw();
  Vec2 last(300.f, 200.f);
  // One call is one frame. The movement is worked out from the previous position, and button is
  // true for a press, false for a release and empty when its state doesn't change.
  auto mouse = [&](Vec2 at, std::optional<bool> button) {
    FrameInput f;
    f.mousePosition = at;
    f.mouseDelta = at - last;
    last = at;
    if (button) f.keys.push_back({KeyCode::Mouse0, *button});
    rig.input.applyFrame(f, 0.02f);
    rig.scene->runFrame(0.02f);
  };
  // Pressed at the starting point, so this frame has no movement of its own.
  mouse(Vec2(300.f, 200.f), true);
  for (int i = 1; i <= 10; ++i) mouse(Vec2(300.f + 10.f * i, 200.f), std::nullopt);
  mouse(Vec2(400.f, 200.f), false);
  EXPECT_GT(cam->yaw(), yaw + 10.f) << "a 100-pixel drag to the right";
  const float after = cam->yaw();
  // Another 100 pixels, as far as the drag before, but with no button held.
  mouse(Vec2(500.f, 200.f), std::nullopt);
  EXPECT_FLOAT_EQ(cam->yaw(), after) << "the button let go, moving the mouse only points";
}

// The backhoe's and the forklift's pause menus open a controls page of their own keys: a key
// pressed there moves the machine's binding, the help overlay lists it, and it is kept.
TEST_F(ShippedPages, MachineKeysAreRebindableFromThePauseMenu) {
  // One machine per case, with the texts expected before and after row 1 is bound to P.
  struct Case {
    const char* scene;
    const char* title;
    const char* label;   // row 1 before
    const char* stored;
    const char* helpLine;
    // Looks the component up on each call instead of keeping a pointer, because the scene is
    // loaded a second time within the case. It reads the key the machine itself uses, not the
    // page's label.
    std::function<KeyCode(ShippedPages&)> field;
  } cases[] = {
      {"dozer", "Controls: Front loader  (1 / 3)", "Arm down:  F", "backhoe.armDown", "Arm down: Left Shift + P",
       [](ShippedPages& t) { return t.at("/Backhoe/FrontAttachment").getComponent<FrontArrow>()->KeyFOR1; }},
      {"forklift", "Controls: Lift  (1 / 1)", "Lift car down:  F", "forklift.carDown", "Lift car down: P",
       [](ShippedPages& t) { return t.at("/Forklift/Mast").getComponent<Moveliftcar>()->Key1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    open(c.scene);
    // One frame with Escape held and one without, so the key is up again before the page listens
    // for a new one.
    rig.frame({KeyCode::Escape});
    rig.frame();
    click("/Canvas/PauseMenu/Controls");
    ASSERT_TRUE(active("/Canvas/ControlsPage"));
    EXPECT_EQ(text("/Canvas/ControlsPage/Group"), c.title);
    EXPECT_EQ(text("/Canvas/ControlsPage/Row1/Label"), c.label);
    // Row 1 now waits for a key, and the P held in the next frame becomes its binding.
    at("/Canvas/ControlsPage").getComponent<ControlsPage>()->Listen(1);
    rig.frame({KeyCode::P});
    rig.frame();
    EXPECT_EQ(c.field(*this), KeyCode::P);
    EXPECT_EQ(rig.getInt(keys::keyBinding(c.stored)), static_cast<int>(KeyCode::P));
    click("/Canvas/ControlsPage/Back");
    EXPECT_TRUE(active("/Canvas/PauseMenu"));

    at("/Help").getComponent<ControlsHelp>()->Toggle();
    // The front loader's line keeps Left Shift in front of the new key, so rebinding changes the
    // key and not the modifier; the forklift's line has none.
    EXPECT_NE(text("/Canvas/HelpPanel/HelpText").find(c.helpLine), std::string::npos) << text("/Canvas/HelpPanel/HelpText");

    open(c.scene);
    // The machine is a new object here, so P can only have come from the stored binding.
    EXPECT_EQ(c.field(*this), KeyCode::P) << "kept for the next visit";
  }
}

// The level's pause menu opens the same settings page, with the chase distance beside it; its
// controls apply at once and Back returns to the pause menu.
TEST_F(ShippedPages, PauseMenuOpensTheSettingsPage) {
  open("vinc");
  rig.frame({KeyCode::Escape});
  rig.frame();
  ASSERT_TRUE(active("/Canvas/PauseMenu"));
  EXPECT_FALSE(active("/Canvas/PauseMenu/SettingsPage"));
  click("/Canvas/PauseMenu/Settings");
  ASSERT_TRUE(active("/Canvas/PauseMenu/SettingsPage"));

  at("/Canvas/PauseMenu/SettingsPage/MasterVolume").getComponent<Slider>()->setValue(0.4f);
  // Checked before another frame runs: the volume has to reach the engine options from within
  // setValue.
  EXPECT_FLOAT_EQ(EngineOptions::of(rig.engine).masterVolume(), 0.4f);
  at("/Canvas/PauseMenu/SettingsPage/ChaseDistance").getComponent<Slider>()->setValue(20.f);
  rig.frame();
  // One slider has to reach the shared value and both chase cameras, so that switching vehicles
  // doesn't change the distance.
  EXPECT_FLOAT_EQ(at("/Cameras").getComponent<kameraacisi>()->deger, 20.f);
  EXPECT_FLOAT_EQ(at("/Cameras/ChaseCrane").getComponent<ChaseCamera>()->distance, 20.f);
  EXPECT_FLOAT_EQ(at("/Cameras/ChaseTruck").getComponent<ChaseCamera>()->distance, 20.f);
  Toggle* bloom = at("/Canvas/PauseMenu/SettingsPage/Bloom").getComponent<Toggle>();
  bloom->setIsOn(true);
  rig.frame();
  // The bloom choice is stored under the key amplifyColor; renaming the key would lose the
  // players' stored setting.
  EXPECT_EQ(rig.getInt("amplifyColor"), 3);
  EXPECT_TRUE(at("/Camera-4-Orbit").getComponent<Bloom>()->enabled()) << "applied while the game is paused";

  click("/Canvas/PauseMenu/SettingsPage/Back");
  // Back closes one page, not the whole menu, so the level stays paused.
  EXPECT_FALSE(active("/Canvas/PauseMenu/SettingsPage"));
  EXPECT_TRUE(active("/Canvas/PauseMenu")) << "back on the pause menu";
}

// Every family's level reaches the shared settings page from its pause menu, and Back returns.
TEST_F(ShippedPages, EveryLevelsPauseMenuOpensTheSettingsPage) {
  for (const char* scene : {"dozer", "vinc", "forklift", "traktor"}) {
    SCOPED_TRACE(scene);
    open(scene);
    rig.frame({KeyCode::Escape});
    rig.frame();
    ASSERT_TRUE(active("/Canvas/PauseMenu"));
    click("/Canvas/PauseMenu/Settings");
    ASSERT_TRUE(active("/Canvas/PauseMenu/SettingsPage"));
    // Looks inside the page, since an empty panel switched on would pass the check above.
    EXPECT_NE(at("/Canvas/PauseMenu/SettingsPage/Bloom").getComponent<Toggle>(), nullptr);
    click("/Canvas/PauseMenu/SettingsPage/Back");
    EXPECT_FALSE(active("/Canvas/PauseMenu/SettingsPage"));
    EXPECT_TRUE(active("/Canvas/PauseMenu"));
  }
}

// The easy-swing toggle on the level's settings page: stored at once, taken by the crane's hook
// while the level is paused, and shown again when the page is next built.
TEST_F(ShippedPages, TheEasySwingToggleIsStoredAndTheHookTakesItAtOnce) {
  open("vinc");
  // Belongs to the vinc scene and must not be used once giris is opened below.
  const HookCrane* hook = at("/CraneTruck/Hook").getComponent<HookCrane>();
  ASSERT_NE(hook, nullptr);
  EXPECT_FLOAT_EQ(hook->swingDampingRatio(), hook->swingDamping);
  // The two dampings must differ, or the check after the toggle would pass without any change.
  EXPECT_LT(hook->swingDamping, hook->easySwingDamping);
  rig.frame({KeyCode::Escape});
  rig.frame();
  click("/Canvas/PauseMenu/Settings");
  Toggle* easy = at("/Canvas/PauseMenu/SettingsPage/EasySwing").getComponent<Toggle>();
  ASSERT_NE(easy, nullptr);
  EXPECT_FALSE(easy->isOn);
  easy->setIsOn(true);
  // No frame runs between the toggle and these two checks, so both the store and the hook must be
  // updated within setIsOn.
  EXPECT_EQ(rig.getInt("EasySwing"), 3);
  EXPECT_FLOAT_EQ(hook->swingDampingRatio(), hook->easySwingDamping);

  open("giris");
  click("/Canvas/Main/Settings");
  Toggle* entry = at("/Canvas/SettingsPage/EasySwing").getComponent<Toggle>();
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isOn) << "the stored choice shown";
  entry->setIsOn(false);
  // The key held 3 until now, so reading 0 shows that switching off was stored too.
  EXPECT_EQ(rig.getInt("EasySwing"), 0);
}

}  // namespace
}  // namespace og
