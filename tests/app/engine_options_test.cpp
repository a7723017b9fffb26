// The screen and sound choices the engine keeps: stored under its own keys, read back by the
// next run's options, and applied to the sound device, the quality settings and the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/app/engine_options.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/null_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/render/graphics_context.h"
#include "platform/render/quality_settings.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// Members are built in declaration order, and that order matters: the rig's engine must exist
// before the null device is registered as its AudioDevice service, and both come before the
// options built on that engine. `device` is borrowed, since the engine's services own the object.
// The null second argument means these options have no window to act on.
struct Options : ::testing::Test {
  test::SceneRig rig;
  NullAudioDevice* device =
      &static_cast<NullAudioDevice&>(rig.engine.services.set<AudioDevice>(std::make_unique<NullAudioDevice>()));
  EngineOptions options{rig.engine, nullptr};

  // The next run: a fresh engine on the same store.
  struct NextRun {
    Engine engine;
    NullAudioDevice* device = &static_cast<NullAudioDevice&>(engine.services.set<AudioDevice>(std::make_unique<NullAudioDevice>()));
    EngineOptions options{engine, nullptr};
    // The store has to be attached before restore(), which runs here in the constructor and reads
    // the saved choices. The store belongs to the caller and must outlive this object.
    explicit NextRun(PrefStore& prefs) {
      engine.prefs = &prefs;
      options.restore();
    }
  };
};

TEST_F(Options, AFreshStoreKeepsFullVolumeVsyncAndAWindow) {
  options.restore();
  EXPECT_FLOAT_EQ(options.masterVolume(), 1.f);
  EXPECT_FLOAT_EQ(options.musicVolume(), 1.f);
  EXPECT_TRUE(options.vsync());
  EXPECT_FALSE(options.fullscreen());
  // Width 0 means that no resolution has been chosen, the same state that "Native" goes back to.
  EXPECT_EQ(options.width(), 0);
  EXPECT_FLOAT_EQ(device->masterVolume(), 1.f);
  options.rememberQuality();
  EXPECT_EQ(rig.prefs->find("Engine.Quality"), nullptr) << "an unchanged level is not written";
}

TEST_F(Options, ChoicesApplyAtOnceAndSurviveARestart) {
  options.restore();
  options.setMasterVolume(0.3f);
  options.setMusicVolume(0.5f);
  options.setVsync(false);
  options.setFullscreen(true);
  EXPECT_TRUE(options.setResolution("1600 x 900"));
  // The level is set on QualitySettings, not through the options, so rememberQuality() must follow
  // to put it in the store.
  QualitySettings::of(rig.engine).setQualityLevel(0);
  options.rememberQuality();
  EXPECT_FLOAT_EQ(device->masterVolume(), 0.3f);
  EXPECT_FLOAT_EQ(device->musicVolume(), 0.5f);

  // Only the store is shared with the first run. Engine, device and options are new, so a matching
  // value must have come through the store.
  NextRun next(*rig.prefs);
  EXPECT_FLOAT_EQ(next.device->masterVolume(), 0.3f);
  EXPECT_FLOAT_EQ(next.device->musicVolume(), 0.5f);
  EXPECT_EQ(QualitySettings::of(next.engine).level(), 0);
  EXPECT_FALSE(next.options.vsync());
  EXPECT_TRUE(next.options.fullscreen());
  EXPECT_EQ(next.options.width(), 1600);
  EXPECT_EQ(next.options.height(), 900);
}

TEST_F(Options, BadValuesAreClampedOrRefused) {
  // NaN fails every ordered comparison, so it can slip through a plain range clamp; the setter
  // must still end at a usable volume.
  options.setMasterVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(options.masterVolume(), 1.f);
  options.setMusicVolume(4.f);
  EXPECT_FLOAT_EQ(options.musicVolume(), 1.f);
  options.setMusicVolume(-1.f);
  EXPECT_FLOAT_EQ(options.musicVolume(), 0.f);

  // A valid size goes in first, so each refused entry can be seen to leave both sides alone. It
  // has no spaces around the x, a form that must parse as well as "1600 x 900".
  ASSERT_TRUE(options.setResolution("1280x720"));
  // Case counts: "native" is refused here, while "Native" is accepted below. A trailing third
  // number spoils an entry that starts out valid.
  for (const char* entry : {"", "big", "1280 x", "x 720", "0 x 720", "-5 x 3", "1280 x 720 x 3", "native"}) {
    SCOPED_TRACE(entry);
    EXPECT_FALSE(options.setResolution(entry));
    EXPECT_EQ(options.width(), 1280);
    EXPECT_EQ(options.height(), 720);
  }
  EXPECT_TRUE(options.setResolution("Native"));
  EXPECT_EQ(options.width(), 0);
}

TEST_F(Options, TheMusicVolumeScalesOnlyMusic) {
  // The folder does not exist, so the clip has to be added by hand under the name the emitters
  // use.
  auto& clips = rig.engine.services.set(std::make_unique<ClipLibrary>("/nonexistent", rig.engine.log));
  AudioClip loop;
  loop.name = "loop";
  loop.sampleRate = 1000;
  // 1000 samples at 1000 Hz make one second of silence; the test reads voice parameters, not
  // sound.
  loop.samples.assign(1000, 0);
  clips.add(loop);
  // Both emitters get their clip, volume and music flag before endLoad(), so the fields are set
  // when loading finishes.
  rig.scene->beginLoad();
  auto make = [&](bool music) -> SoundEmitter& {
    auto& e = rig.object(music ? "Music" : "Engine").addComponent<SoundEmitter>();
    e.clip = "loop";
    e.loop = true;
    e.volume = 0.8f;
    e.music = music;
    return e;
  };
  make(true);
  make(false);
  rig.scene->endLoad();
  options.setMusicVolume(0.25f);
  rig.frame();
  std::vector<float> volumes;
  for (const VoiceInfo& v : device->voices()) volumes.push_back(v.params.volume);
  // Sorting frees the checks from the device's voice order: 0.2 comes before 0.8 whichever emitter
  // started first.
  std::sort(volumes.begin(), volumes.end());
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_FLOAT_EQ(volumes[0], 0.2f) << "the music plays at 0.8 x 0.25";
  EXPECT_FLOAT_EQ(volumes[1], 0.8f) << "the engine sound keeps its own volume";
}

// With a window: the resolution sizes it; fullscreen, it becomes the render scale instead.
TEST_F(Options, TheWindowTakesTheResolution) {
  auto made = GraphicsContext::create("options", 640, 360, false);
  if (!made) GTEST_SKIP() << "no GL window here: " << made.error();
  std::unique_ptr<GraphicsContext> window = std::move(*made);
  // A second set of options on the same engine, this time with a window; the fixture's own has
  // none.
  EngineOptions windowed(rig.engine, window.get());
  windowed.restore();
  EXPECT_EQ(window->width(), 640) << "nothing chosen yet: the window keeps its size";
  ASSERT_TRUE(windowed.setResolution("960 x 540"));
  EXPECT_EQ(window->width(), 960);
  EXPECT_EQ(window->height(), 540);
  EXPECT_FLOAT_EQ(QualitySettings::of(rig.engine).renderScale(), 1.f);

  windowed.setFullscreen(true);
  int dw = 0, dh = 0;
  window->displaySize(dw, dh);
  // Besides spotting a refused switch, this keeps a zero display height out of the division below.
  if (!window->fullscreen() || dh <= 0) GTEST_SKIP() << "this video driver has no fullscreen";
  // On a display 1080 high, 540 / 1080 gives a scale of 0.5. On one 480 high the quotient is 1.125
  // and is capped at 1, so the scene is not drawn larger than the display.
  EXPECT_FLOAT_EQ(QualitySettings::of(rig.engine).renderScale(), std::min(1.f, 540.f / float(dh)));
  windowed.setFullscreen(false);
  EXPECT_FLOAT_EQ(QualitySettings::of(rig.engine).renderScale(), 1.f);
}

}  // namespace
}  // namespace og
