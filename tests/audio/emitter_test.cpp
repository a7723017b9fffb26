// Sound emitters on the null device: what plays, for how long, and what stops it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/null_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/audio/sound_listener.h"
#include "platform/core/scene.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// A silent clip of `seconds` at a low rate; only its length matters here.
AudioClip silence(std::string name, double seconds) {
  AudioClip c;
  c.name = std::move(name);
  c.sampleRate = 1000;
  // At 1000 samples a second each sample is a millisecond, so 0.25 s gives 250 samples.
  c.samples.assign(static_cast<size_t>(seconds * 1000), 0);
  return c;
}

// A scene with one emitter, set to "beep" and silent until told to play. The rig must stay the
// first member, because engine and scene are references into it. device is null when built without
// one, and then there is no clip library either.
struct AudioScene {
  test::SceneRig rig;
  Engine& engine = rig.engine;
  NullAudioDevice* device = nullptr;
  std::unique_ptr<Scene>& scene = rig.scene;
  SoundEmitter* emitter = nullptr;

  explicit AudioScene(bool withDevice = true) {
    if (withDevice) {
      // Registered under the AudioDevice interface, while the pointer keeps the concrete type so
      // that tests can inspect its voices. The services own the device.
      device = &static_cast<NullAudioDevice&>(engine.services.set<AudioDevice>(std::make_unique<NullAudioDevice>()));
      // The folder is not meant to exist, so the two clips added below are the ones the tests can
      // play.
      auto& lib = engine.services.set(std::make_unique<ClipLibrary>("/nonexistent", engine.log));
      lib.add(silence("beep", 1.0));
      lib.add(silence("tick", 0.25));
    }
    scene = std::make_unique<Scene>(engine, "t");
    scene->beginLoad();
    emitter = &scene->createObject("speaker").addComponent<SoundEmitter>();
    emitter->clip = "beep";
    // Set before endLoad(), since play-on-awake emitters start when loading ends, and the tests
    // want to begin in silence.
    emitter->playOnAwake = false;
    scene->endLoad();
  }
  // Frames of 0.05 s until `seconds` have passed.
  void advance(double seconds) {
    // Rounds instead of truncating: 0.45f divided by 0.05 comes out just under 9 and would
    // otherwise lose a frame.
    rig.frames(static_cast<int>(std::lround(seconds / 0.05)), 0.05f);
  }
};

enum class Op { Play, Stop, OneShot, Advance, Pitch, Loop, Disable };
// One operation and what must hold right after it. The meaning of value depends on op: seconds for
// Advance, volume scale for OneShot, the new pitch for Pitch, and zero or non-zero for Loop; Play,
// Stop and Disable ignore it.
struct Step {
  Op op;
  float value = 0.f;
  bool playing = false;
  int voices = 0;
  double position = -1.0;  // seconds into the clip, checked when >= 0
};
struct Case {
  const char* name;
  std::vector<Step> steps;
};

TEST(SoundEmitter, FollowsATableOfOperations) {
  // The beep lasts 1 s and the tick 0.25 s. In the pitch-change case, 0.25 s at pitch 1 plus 0.2 s
  // at pitch 3 reaches 0.25 + 0.6 = 0.85, and the next 0.1 s runs past the end. In the overlap
  // case the ticks start at 0 and 0.1 s, so at 0.3 s only the second still sounds, and at 0.4 s
  // neither does.
  const std::vector<Case> cases = {
      {"a clip ends at its length",
       {{Op::Play, 0, true, 1, 0.0}, {Op::Advance, 0.5f, true, 1, 0.5}, {Op::Advance, 0.55f, false, 0}}},
      {"play again restarts from the start",
       {{Op::Play, 0, true, 1}, {Op::Advance, 0.8f, true, 1, 0.8}, {Op::Play, 0, true, 1, 0.0},
        {Op::Advance, 0.5f, true, 1, 0.5}}},
      {"a loop keeps playing and wraps",
       {{Op::Loop, 1}, {Op::Play, 0, true, 1}, {Op::Advance, 2.5f, true, 1, 0.5}}},
      {"a loop switched off ends at the clip's end",
       {{Op::Loop, 1}, {Op::Play, 0, true, 1}, {Op::Advance, 1.5f, true, 1}, {Op::Loop, 0, true, 1},
        {Op::Advance, 0.6f, false, 0}}},
      {"pitch 2 halves the time",
       {{Op::Pitch, 2}, {Op::Play, 0, true, 1}, {Op::Advance, 0.45f, true, 1, 0.9}, {Op::Advance, 0.1f, false, 0}}},
      {"a pitch change applies at once",
       {{Op::Play, 0, true, 1}, {Op::Advance, 0.25f, true, 1}, {Op::Pitch, 3, true, 1},
        {Op::Advance, 0.2f, true, 1, 0.85}, {Op::Advance, 0.1f, false, 0}}},
      {"one-shots overlap each other and end",
       {{Op::OneShot, 1, true, 1}, {Op::Advance, 0.1f, true, 1}, {Op::OneShot, 1, true, 2},
        {Op::Advance, 0.2f, true, 1}, {Op::Advance, 0.1f, false, 0}}},
      {"one-shots play beside the clip and never loop",
       {{Op::Loop, 1}, {Op::Play, 0, true, 1}, {Op::OneShot, 1, true, 2}, {Op::Advance, 0.5f, true, 1}}},
      {"stop ends the clip and the one-shots",
       {{Op::Loop, 1}, {Op::Play, 0, true, 1}, {Op::OneShot, 1, true, 2}, {Op::Stop, 0, false, 0}}},
      {"disabling the emitter silences it",
       {{Op::Loop, 1}, {Op::Play, 0, true, 1}, {Op::Disable, 0, false, 0}, {Op::Play, 0, false, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so that loop, pitch or a disabled emitter does not carry over
    // into the next.
    AudioScene s;
    SoundEmitter& e = *s.emitter;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& st = c.steps[i];
      switch (st.op) {
        case Op::Play: e.play(); break;
        case Op::Stop: e.stop(); break;
        case Op::OneShot: e.playOneShot("tick", st.value); break;
        case Op::Advance: s.advance(st.value); break;
        case Op::Pitch: e.pitch = st.value; break;
        case Op::Loop: e.loop = st.value != 0.f; break;
        case Op::Disable: e.setEnabled(false); break;
      }
      // A Pitch or Loop step that expects playing, such as switching the loop off halfway, goes on
      // to the checks and shows that the change did not cut the voice.
      if (st.op == Op::Pitch || st.op == Op::Loop) {
        if (!st.playing) continue;  // a set-up step before anything plays
      }
      EXPECT_EQ(e.isPlaying(), st.playing);
      EXPECT_EQ(static_cast<int>(s.device->voices().size()), st.voices);
      if (st.position >= 0.0) {
        EXPECT_NEAR(e.time(), st.position, 1e-4);
      }
    }
  }
}

TEST(SoundEmitter, HandsItsFieldsAndPositionToTheDevice) {
  AudioScene s;
  SoundEmitter& e = *s.emitter;
  e.spatialBlend = 1.f;
  e.volume = 0.5f;
  e.loop = true;
  e.play();
  e.playOneShot("tick", 0.5f);
  e.node().setPosition(Vec3(3.f, 0.f, -2.f));
  e.pitch = 1.89f;
  // Position and pitch were changed after both voices had started, so matching values show that
  // running voices follow the emitter.
  s.scene->runFrame(0.02f);
  auto voices = s.device->voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].clip, "beep");
  EXPECT_FLOAT_EQ(voices[0].params.pitch, 1.89f);
  EXPECT_FLOAT_EQ(voices[0].params.volume, 0.5f);
  EXPECT_EQ(voices[0].params.position, Vec3(3.f, 0.f, -2.f));
  EXPECT_EQ(voices[1].clip, "tick");
  EXPECT_FLOAT_EQ(voices[1].params.volume, 0.25f);  // volume x volume scale
  EXPECT_FALSE(voices[1].params.loop);
  EXPECT_FLOAT_EQ(voices[1].params.pitch, 1.89f);
}

TEST(SoundEmitter, PlayOnAwakePlaysWhenEnabledAndOnlyWithAClip) {
  AudioScene s;
  s.scene->beginLoad();
  auto& on = s.scene->createObject("on").addComponent<SoundEmitter>();
  on.clip = "beep";
  // Neither emitter here touches playOnAwake, so the test also depends on it being on by default.
  auto& empty = s.scene->createObject("empty").addComponent<SoundEmitter>();
  s.scene->endLoad();
  EXPECT_TRUE(on.isPlaying());
  EXPECT_FALSE(empty.isPlaying());
  on.object().setActive(false);
  EXPECT_FALSE(on.isPlaying());
  // No play() call is needed: switching the object off ended the sound, and switching it on counts
  // as a fresh awake.
  on.object().setActive(true);
  EXPECT_TRUE(on.isPlaying());
}

TEST(SoundEmitter, UnknownClipPlaysNothingAndIsLoggedOnce) {
  AudioScene s;
  s.emitter->clip = "nope";
  s.emitter->play();
  s.emitter->play();
  s.emitter->playOneShot("nope", 1.f);
  EXPECT_FALSE(s.emitter->isPlaying());
  EXPECT_TRUE(s.device->voices().empty());
  int lines = 0;
  // Counts the lines that mention the clip, so other log output does not matter. Two plays and a
  // one-shot must share a single report.
  for (const auto& l : s.engine.log.lines()) lines += l.find("\"nope\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(SoundEmitter, DestroyingTheObjectEndsItsVoices) {
  AudioScene s;
  s.emitter->loop = true;
  s.emitter->play();
  s.emitter->playOneShot("tick", 1.f);
  s.scene->destroy(s.emitter->object());
  // Both voices would outlast this 0.02 s frame on their own, the beep because it loops and the
  // tick because it lasts 0.25 s, so an empty list means that the destruction ended them.
  s.scene->runFrame(0.02f);
  EXPECT_TRUE(s.device->voices().empty());
}

TEST(SoundEmitter, WithoutADeviceRemembersPlayAndStop) {
  AudioScene s(false);
  s.emitter->play();
  // With no device to ask, the emitter has to answer from what it was last told.
  EXPECT_TRUE(s.emitter->isPlaying());
  s.scene->runFrame(0.02f);
  s.emitter->stop();
  EXPECT_FALSE(s.emitter->isPlaying());
}

TEST(SoundEmitter, ADeviceSetOrReplacedLaterIsTheOneUsed) {
  AudioScene s(false);
  // The emitter runs a frame with no device first, so the test would catch it holding on to that
  // early lookup.
  s.scene->runFrame(0.02f);
  // Puts a new device in the same service slot and returns a pointer for reading its voices. The
  // test does not use first again once the second is installed.
  auto install = [&] {
    return &static_cast<NullAudioDevice&>(s.engine.services.set<AudioDevice>(std::make_unique<NullAudioDevice>()));
  };
  NullAudioDevice* first = install();
  s.engine.services.set(std::make_unique<ClipLibrary>("/nonexistent", s.engine.log)).add(silence("beep", 1.0));
  s.emitter->play();
  s.scene->runFrame(0.02f);
  EXPECT_EQ(first->voices().size(), 1u);
  NullAudioDevice* second = install();
  s.emitter->stop();
  s.emitter->play();
  s.scene->runFrame(0.02f);
  EXPECT_EQ(second->voices().size(), 1u) << "the replacement plays";
  s.engine.services.remove<AudioDevice>();
  s.emitter->stop();
  s.scene->runFrame(0.02f);  // without a device: nothing to reach, nothing left dangling
  EXPECT_FALSE(s.emitter->isPlaying());
}

TEST(SoundListener, TheNewestEnabledListenerIsFollowed) {
  AudioScene s;
  auto& a = s.scene->createObject("camA").addComponent<SoundListener>();
  auto& b = s.scene->createObject("camB").addComponent<SoundListener>();
  a.node().setPosition(Vec3(1.f, 0.f, 0.f));
  b.node().setPosition(Vec3(0.f, 5.f, 0.f));
  s.scene->runFrame(0.02f);
  EXPECT_EQ(s.device->listenerPosition(), Vec3(0.f, 5.f, 0.f));
  b.node().setPosition(Vec3(0.f, 6.f, 0.f));
  s.scene->runFrame(0.02f);
  EXPECT_EQ(s.device->listenerPosition(), Vec3(0.f, 6.f, 0.f));
  // Disabling the newer listener hands the role back to camA, which is still at its first
  // position.
  b.setEnabled(false);
  s.scene->runFrame(0.02f);
  EXPECT_EQ(s.device->listenerPosition(), Vec3(1.f, 0.f, 0.f));
}

TEST(VoiceParams, UnplayableValuesAreClamped) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    float pitch, volume, blend;
    float wantPitch, wantVolume, wantBlend;
  };
  // Pitch is held to 0.01 to 10, and volume and blend to 0 to 1. A NaN cannot be clamped, so it
  // falls back to pitch 1, volume 1 and blend 0; infinite pitch also becomes 1 and not the upper
  // limit of 10.
  const Row rows[] = {
      {nan, nan, nan, 1.f, 1.f, 0.f},
      {-1.f, -2.f, -1.f, 0.01f, 0.f, 0.f},
      {0.f, 3.f, 2.f, 0.01f, 1.f, 1.f},
      {inf, 0.5f, 0.5f, 1.f, 0.5f, 0.5f},
      {100.f, 1.f, 1.f, 10.f, 1.f, 1.f},
  };
  for (const Row& r : rows) {
    VoiceParams p;
    p.pitch = r.pitch, p.volume = r.volume, p.spatialBlend = r.blend;
    p.position = Vec3(nan, 0.f, 0.f);
    // Both distances are out of range and in the wrong order. The checks below fix just the rule,
    // a positive minimum and a maximum no smaller than it, and leave the exact values open.
    p.minDistance = 0.f, p.maxDistance = -1.f;
    VoiceParams s = sanitized(p);
    EXPECT_FLOAT_EQ(s.pitch, r.wantPitch);
    EXPECT_FLOAT_EQ(s.volume, r.wantVolume);
    EXPECT_FLOAT_EQ(s.spatialBlend, r.wantBlend);
    EXPECT_EQ(s.position, Vec3(0.f));
    EXPECT_GT(s.minDistance, 0.f);
    EXPECT_GE(s.maxDistance, s.minDistance);
  }
}

}  // namespace
}  // namespace og
