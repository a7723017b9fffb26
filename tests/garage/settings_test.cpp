// The settings page and its loader: stored toggles and drop-downs, the end-of-frame saves, and
// the sound and image effects they switch.
#include <gtest/gtest.h>

#include <string>

#include "garage/settings.h"
#include "garage/settings_loader.h"
#include "platform/audio/sound_emitter.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/quality_settings.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

struct SettingsPage : ::testing::Test {
  test::SceneRig rig{"menu"};
  Settings* page = nullptr;
  SettingsLoader* loader = nullptr;
  Toggle* sound = nullptr;
  Toggle* shafts = nullptr;
  Toggle* bloom = nullptr;
  Dropdown* quality = nullptr;
  Dropdown* resolution = nullptr;
  SoundEmitter* ambient = nullptr;
  SunShafts* sunShafts = nullptr;
  Bloom* glow = nullptr;

  Toggle* toggle(const std::string& name) {
    auto& t = rig.object(name).addComponent<Toggle>();
    t.isOn = true;  // the opposite of a fresh store, so restoring shows
    return &t;
  }
  Dropdown* dropdown(const std::string& name) {
    auto& d = rig.object(name).addComponent<Dropdown>();
    d.options = {"a", "b", "c"};
    d.value = 2;
    return &d;
  }

  // The page, a loader with a playing ambient loop, and a camera with both effects on.
  // `cameraOnLoader` false leaves the loader to find the camera by its tag.
  void build(bool withLoader = true, bool cameraOnLoader = true) {
    Scene& s = *rig.scene;
    s.beginLoad();
    SceneObject& cam = rig.object("Main Camera");
    cam.setTag("MainCamera");
    Camera& camera = cam.addComponent<Camera>();
    sunShafts = &cam.addComponent<SunShafts>();
    glow = &cam.addComponent<Bloom>();
    if (withLoader) {
      SceneObject& o = rig.object("SettingsLoader");
      ambient = &o.addComponent<SoundEmitter>();
      ambient->clip = "ambient";
      ambient->loop = true;
      loader = &o.addComponent<SettingsLoader>();
      loader->AmbiantSound = ambient;
      if (cameraOnLoader) loader->mainCamera = &camera;
    }
    sound = toggle("Sound");
    shafts = toggle("Shafts");
    bloom = toggle("Bloom");
    quality = dropdown("Quality");
    resolution = dropdown("Resolution");
    page = &rig.object("Settings").addComponent<Settings>();
    page->AmbientSound = sound;
    page->Shaft = shafts;
    page->amplifyColor = bloom;
    page->qualityDrop = quality;
    page->resolutionDrop = resolution;
    s.endLoad();
    if (ambient) ambient->play();
    rig.frame();
  }
};

TEST_F(SettingsPage, FreshStoreShowsEverythingOff) {
  QualitySettings::of(rig.engine).setQualityLevel(0);  // what a fresh store's "Quality" names
  build();
  EXPECT_FALSE(sound->isOn);
  EXPECT_FALSE(shafts->isOn);
  EXPECT_FALSE(bloom->isOn);
  EXPECT_EQ(quality->value, 0);
  EXPECT_EQ(resolution->value, 0);
  EXPECT_FALSE(ambient->isPlaying());
  EXPECT_FALSE(sunShafts->enabled());
  EXPECT_FALSE(glow->enabled());
}

TEST_F(SettingsPage, OnlyThreeMeansOn) {
  struct Case {
    int stored;
    bool on;
  };
  for (Case c : {Case{0, false}, Case{1, false}, Case{3, true}, Case{4, false}, Case{-3, false}}) {
    SCOPED_TRACE(c.stored);
    rig.newScene("menu");
    rig.prefs->setInt("AmbientSound", c.stored);
    rig.prefs->setInt("Shaft", c.stored);
    rig.prefs->setInt("amplifyColor", c.stored);
    build();
    EXPECT_EQ(sound->isOn, c.on);
    EXPECT_EQ(shafts->isOn, c.on);
    EXPECT_EQ(bloom->isOn, c.on);
    EXPECT_EQ(ambient->isPlaying(), c.on);
    EXPECT_EQ(sunShafts->enabled(), c.on);
    EXPECT_EQ(glow->enabled(), c.on);
  }
}

TEST_F(SettingsPage, StoredEntriesAreShownAgain) {
  rig.prefs->setInt("Quality", 1);
  QualitySettings::of(rig.engine).setQualityLevel(1);  // the app restores the kept level before any scene
  rig.prefs->setInt("Resolution", 2);
  build();
  EXPECT_EQ(quality->value, 1);
  EXPECT_EQ(resolution->value, 2);
}

TEST_F(SettingsPage, ToggleIsReadAtTheEndOfTheFrame) {
  build();
  page->Set_AmbientSound();
  sound->setIsOn(true);  // the toggle's own change lands after its handler ran
  EXPECT_EQ(rig.getInt("AmbientSound"), 0) << "nothing stored before the frame ends";
  rig.frame();
  EXPECT_EQ(rig.getInt("AmbientSound"), 3);
  EXPECT_TRUE(ambient->isPlaying());

  sound->setIsOn(false);
  page->Set_AmbientSound();
  rig.frame();
  EXPECT_EQ(rig.getInt("AmbientSound"), 0);
  EXPECT_FALSE(ambient->isPlaying());
}

TEST_F(SettingsPage, SunShaftsChangeReappliesBloom) {
  build();
  rig.prefs->setInt("amplifyColor", 3);  // changed behind the page's back
  shafts->setIsOn(true);
  page->Set_Shaft();
  rig.frame();
  EXPECT_EQ(rig.getInt("Shaft"), 3);
  EXPECT_TRUE(sunShafts->enabled());
  EXPECT_TRUE(glow->enabled());
  EXPECT_FALSE(bloom->isOn) << "the bloom toggle itself is not touched";

  bloom->setIsOn(true);
  shafts->setIsOn(false);
  page->Set_AmplifyColor();
  rig.frame();
  EXPECT_EQ(rig.getInt("amplifyColor"), 3);
  EXPECT_TRUE(glow->enabled());
  EXPECT_TRUE(sunShafts->enabled()) << "the shafts toggle moved without its handler: its stored flag still holds";
}

TEST_F(SettingsPage, LoaderWithoutCameraUsesTheTaggedOne) {
  rig.prefs->setInt("Shaft", 3);
  build(true, false);
  ASSERT_NE(loader->mainCamera.get(), nullptr);
  EXPECT_TRUE(sunShafts->enabled());
  EXPECT_FALSE(glow->enabled());
}

TEST_F(SettingsPage, WithoutLoaderTheChoiceIsStillStored) {
  build(false);
  glow->setEnabled(false);
  bloom->setIsOn(true);
  page->Set_AmplifyColor();
  sound->setIsOn(true);
  page->Set_AmbientSound();
  rig.frame();
  EXPECT_EQ(rig.getInt("amplifyColor"), 3);
  EXPECT_EQ(rig.getInt("AmbientSound"), 3);
  EXPECT_FALSE(glow->enabled()) << "applied only at the next scene start";
}

TEST_F(SettingsPage, QualityIsStoredAndAppliedResolutionOnlyStored) {
  build();
  QualitySettings& q = QualitySettings::of(rig.engine);
  q.setQualityLevel(2);
  quality->setValue(1);
  page->SetQualityLevel();
  EXPECT_EQ(rig.getInt("Quality"), 1);
  EXPECT_EQ(q.level(), 1);

  resolution->setValue(2);
  page->SetResolution();
  EXPECT_EQ(rig.getInt("Resolution"), 2);
  EXPECT_EQ(q.level(), 1);
}

// The menu's preset buttons and the app's restore switch the level without the drop-down: the
// page shows the level in force, not an older stored entry, and the store follows it.
TEST_F(SettingsPage, QualityShowsTheLevelInForce) {
  QualitySettings& q = QualitySettings::of(rig.engine);
  rig.prefs->setInt("Quality", 0);
  q.setQualityLevel(2);
  build();
  EXPECT_EQ(quality->value, 2) << "opened after a preset button";
  EXPECT_EQ(rig.getInt("Quality"), 2);

  q.setQualityLevel(1, true);  // a preset button on the open page
  rig.frame();
  EXPECT_EQ(quality->value, 1);
  EXPECT_EQ(rig.getInt("Quality"), 1);

  quality->setValue(0);
  page->SetQualityLevel();
  rig.frame();
  EXPECT_EQ(quality->value, 0) << "the page's own choice stays";
  EXPECT_EQ(q.level(), 0);
}

}  // namespace
}  // namespace og
