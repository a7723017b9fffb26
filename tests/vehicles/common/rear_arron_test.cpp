/*
 * Checks the rear arm from its two step helpers up to the whole component. slideStep and
 * rotaryJointStep are first run on a bare node with tables of cases. RearArmRig then builds an arm
 * with legs, joints and a sound, and the tests drive it by held keys or by button calls and read
 * back positions, stored angles, pitch and clip time. Keys change both motion and pitch, while
 * buttons set flags that last until released and leave the pitch alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/null_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/node.h"
#include "tests/support/scene_rig.h"
#include "vehicles/common/attachment_steps.h"
#include "vehicles/common/rear_arron.h"

namespace og::test {
namespace {

// Each leg has its own modifier and direction keys, so a case can hold one leg's keys while
// releasing the other's.
constexpr KeyCode kMod = KeyCode::LeftShift, kUp = KeyCode::Alpha1, kDown = KeyCode::Alpha2;
constexpr KeyCode kMod2 = KeyCode::LeftControl, kUp2 = KeyCode::Alpha3, kDown2 = KeyCode::Alpha4;
constexpr float kDt = 0.02f;

// The rear arm with its legs, both slides and four joints about x, on a silent 5 s clip.
struct RearArmRig : SceneRig {
  RearArron* arm = nullptr;
  SoundEmitter* sound = nullptr;
  SceneObject* legL = nullptr;
  SceneObject* legR = nullptr;
  // Counted from 0 here but from 1 in the arm: joints[1] is bound to Arrow2 and read as
  // jointAngles(2).
  SceneObject* joints[4] = {};

  explicit RearArmRig(Vec3 joint2Start = Vec3(0.f)) {
    engine.services.set<AudioDevice>(std::make_unique<NullAudioDevice>());
    // The clip is added from memory below, so the library's directory need not exist.
    auto& lib = engine.services.set(std::make_unique<ClipLibrary>("/nonexistent", engine.log));
    AudioClip clip;
    clip.name = "hydraulic";
    clip.sampleRate = 1000;
    clip.samples.assign(5000, 0);
    lib.add(clip);
    scene->beginLoad();
    SceneObject& root = object("Backhoe");
    sound = &root.addComponent<SoundEmitter>();
    sound->clip = "hydraulic";
    sound->playOnAwake = false;
    arm = &root.addComponent<RearArron>();
    legL = &object("LegL", &root);
    legR = &object("LegR", &root);
    arm->targetA_L = legL;
    arm->targetB_R = legR;
    arm->speed = 1.f;
    // Both legs start at y = 0, midway between their ends at 1 and -1. At speed 1 and a frame of
    // kDt a step is 0.02, so an end is 50 frames away.
    arm->forwardPos_L = arm->forwardPos_R = Vec3(0.f, 1.f, 0.f);
    arm->rearPos_L = arm->rearPos_R = Vec3(0.f, -1.f, 0.f);
    arm->KeyAB_L = kMod;
    arm->KeyFOR_L = kUp;
    arm->KeyBAK_L = kDown;
    arm->KeyAB_R = kMod2;
    arm->KeyFOR_R = kUp2;
    arm->KeyBAK_R = kDown2;
    Ref<SceneObject>* nodes[4] = {&arm->Arrow1, &arm->Arrow2, &arm->Arrow3, &arm->Arrow4};
    for (int i = 0; i < 4; ++i) {
      joints[i] = &object("Joint" + std::to_string(i + 1), &root);
      *nodes[i] = joints[i];
    }
    // Set during loading so that the arm takes it as joint 2's starting angle, even when it lies
    // outside the limits below.
    joints[1]->node().setLocalEulerAngles(joint2Start);
    arm->speedRear_Arrow2 = 50.f;  // one step of 1 degree at kDt
    arm->minValue_Arrow2 = -30.f;
    arm->maxValue_Arrow2 = 30.f;
    scene->endLoad();
  }
};

TEST(SlideStep, StopsExactlyOnTheEndAndTravelsStraightFromAnywhere) {
  struct Case {
    const char* name;
    Vec3 from, to;
    float maxDistance;
    Vec3 expected;
  };
  // The off-line case is a 3-4-5 triangle: the gap from (3, 0) to (0, 4) is 5 long, so a step of 1
  // covers a fifth of it and lands on (2.4, 0.8).
  const Case cases[] = {
      {"at the end it stays exactly there", {0, 1, 0}, {0, 1, 0}, 0.5f, {0, 1, 0}},
      {"a step longer than the gap lands on the end", {0, 0.9f, 0}, {0, 1, 0}, 0.5f, {0, 1, 0}},
      {"a step as long as the gap lands on the end", {0, 0, 0}, {0, 0.5f, 0}, 0.5f, {0, 0.5f, 0}},
      {"from off the line it heads straight for the end", {3, 0, 0}, {0, 4, 0}, 1.f, {2.4f, 0.8f, 0}},
      {"no travel leaves the node where it is", {1, 2, 3}, {0, 0, 0}, 0.f, {1, 2, 3}},
  };
  SceneRig rig;
  Node& n = rig.object("Slide").node();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    n.setLocalPosition(c.from);
    slideStep(n, c.to, c.maxDistance);
    EXPECT_NEAR(n.localPosition().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(n.localPosition().y, c.expected.y, 1e-5f);
    EXPECT_NEAR(n.localPosition().z, c.expected.z, 1e-5f);
    // Holds for the first three cases, which end on the target; there a rounding error left over
    // from the step would fail the test.
    if (c.expected == c.to) {
      EXPECT_EQ(n.localPosition(), c.to) << "exactly, not nearly";
    }
  }
}

TEST(RotaryJointStep, ClampsThePlainAngleAndAlwaysRebuildsTheRotation) {
  struct Case {
    const char* name;
    Vec3 angles;
    int32_t axis;
    float change;
    Vec3 expected;
  };
  // The limits are -30 and 30, and angles are plain numbers that do not wrap. So 300 - 5 = 295 is
  // above the top and becomes 30; read as -60 it would have gone to -30 instead. With axis 3 even
  // the 40, beyond the limit, is kept.
  const Case cases[] = {
      {"at the upper limit driven further stays there", {30, 0, 0}, 0, 5.f, {30, 0, 0}},
      {"the other way leaves the limit at once", {30, 0, 0}, 0, -5.f, {25, 0, 0}},
      {"captured beyond the top jumps to the top", {0, 300, 0}, 1, -5.f, {0, 30, 0}},
      {"captured below the bottom jumps to the bottom", {0, 0, -80}, 2, 5.f, {0, 0, -30}},
      {"an axis of 3 changes nothing", {10, 20, 40}, 3, 5.f, {10, 20, 40}},
  };
  SceneRig rig;
  Node& n = rig.object("Joint").node();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a rotation that matches no case, so the angle check below passes only if the
    // step rewrote the node, including for axis 3.
    n.setLocalRotation(Euler(1.f, 2.f, 3.f));
    Vec3 a = c.angles;
    rotaryJointStep(n, a, c.axis, c.change, -30.f, 30.f);
    EXPECT_EQ(a, c.expected);
    EXPECT_LT(AngleBetween(n.localRotation(), Euler(c.expected)), 1e-2f) << "the node shows the stored angles";
  }
}

TEST(PistonPair, FacesTheHalvesAndSkipsAPairWithAMissingHalf) {
  RearArmRig r;
  SceneObject& a = r.object("G1");
  SceneObject& b = r.object("G2");
  SceneObject& lone = r.object("F1");
  a.node().setPosition(Vec3(0.f, 0.f, 0.f));
  b.node().setPosition(Vec3(0.f, 2.f, 2.f));
  lone.node().setLocalEulerAngles(Vec3(0.f, 45.f, 0.f));
  r.arm->Piston1F = &lone;  // its partner is missing
  r.arm->Piston1G = &a;
  r.arm->Piston2G = &b;
  r.frame();
  // From a at the origin to b at (0, 2, 2) the direction is (0, 1, 1) normalised, and b looks back
  // along its negative.
  EXPECT_LT(AngleBetween(a.node().forward(), glm::normalize(Vec3(0.f, 1.f, 1.f))), 0.1f);
  EXPECT_LT(AngleBetween(b.node().forward(), glm::normalize(Vec3(0.f, -1.f, -1.f))), 0.1f);
  EXPECT_EQ(b.node().position(), Vec3(0.f, 2.f, 2.f)) << "only rotations change";
  EXPECT_NEAR(lone.node().localEulerAngles().y, 45.f, 1e-3f);
}

TEST(RearArron, KeyBlocksLeaveThePitchOfTheLastBlockThatSetIt) {
  struct Case {
    const char* name;
    std::set<KeyCode> first, second;
    float pitch;
    float legL;  // left leg height after the second frame
  };
  // Within a frame a leg's up block runs before its down block, and the left leg before the right,
  // so the last one to act decides the pitch: 1.14 while moving, 1 on releasing a direction key.
  // In the second case up's release is followed by down's hold, which leaves 1.14 and one step of
  // -0.02.
  const Case cases[] = {
      {"both directions held: up then down in one frame", {kMod, kUp, kDown}, {kMod, kUp, kDown}, 1.14f, 0.f},
      {"releasing up while down stays held", {kMod, kUp, kDown}, {kMod, kDown}, 1.14f, -0.02f},
      {"releasing the direction key", {kMod, kUp}, {kMod}, 1.f, 0.02f},
      {"releasing the modifier alone keeps the pitch", {kMod, kUp}, {kUp}, 1.14f, 0.02f},
      {"a direction key without its modifier", {kUp}, {kUp}, 0.5f, 0.f},
      {"the right leg's block sets the pitch after the left leg's release",
       {kMod, kUp, kMod2, kUp2}, {kMod2, kUp2}, 1.14f, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RearArmRig r;
    // Neither 1 nor 1.14, so a pitch that no block has set shows up as 0.5.
    r.sound->pitch = 0.5f;
    r.frame(c.first, kDt);
    r.frame(c.second, kDt);
    EXPECT_FLOAT_EQ(r.sound->pitch, c.pitch);
    EXPECT_NEAR(r.legL->node().localPosition().y, c.legL, 1e-5f);
  }
}

TEST(RearArron, HoldingTheLeftLegKeysStartsTheSoundOnceInsteadOfEveryFrame) {
  RearArmRig r;
  r.frames(10, {kMod, kUp}, 0.05f);
  EXPECT_TRUE(r.sound->isPlaying());
  const double held = r.sound->time();
  EXPECT_GT(held, 0.4) << "restarting in every frame would hold it near 0";
  // Ten frames of 0.05 s add 0.5 s, about 1 s in all, well inside the 5 s clip, so playback cannot
  // run out before the check.
  r.frames(10, {kMod2, kUp2}, 0.05f);
  EXPECT_GT(r.sound->time(), held + 0.4) << "no other block touches the clip";
}

TEST(RearArron, ButtonsStepOncePerFlagAndLeaveThePitchAlone) {
  RearArmRig r;
  r.sound->pitch = 0.7f;
  r.frame();
  auto joint2 = [&] { return r.arm->jointAngles(2).x; };
  // Both flags raise joint 2 and each adds its own 1 degree step, giving 2 in one frame.
  r.arm->bombirileriac();
  r.arm->bomkokac();
  r.frame({}, kDt);
  EXPECT_NEAR(joint2(), 2.f, 1e-4f) << "joint 2 answers to two button pairs";
  // One raising flag is cleared and a lowering one set while bombirileriac still holds, so the
  // frame adds 1 and takes 1 away.
  r.arm->bombacdur();
  r.arm->bombirgeriac();
  r.frame({}, kDt);
  EXPECT_NEAR(joint2(), 2.f, 1e-4f) << "an up step then a down step";
  r.arm->bombirileriacdur();
  r.arm->bombirgeriacdur();
  r.arm->arkaindirbuton();
  // A leg needs 50 frames for the way from 0 to -1; the other 50 push against the end and must not
  // carry it past.
  r.frames(100, {}, kDt);
  EXPECT_EQ(r.legL->node().localPosition(), Vec3(0.f, -1.f, 0.f)) << "both legs stop exactly on their ends";
  EXPECT_EQ(r.legR->node().localPosition(), Vec3(0.f, -1.f, 0.f));
  r.arm->arkaindirdurbuton();
  r.arm->arkakaldirbuton();
  r.frame({}, kDt);
  EXPECT_NEAR(r.legL->node().localPosition().y, -0.98f, 1e-5f) << "the opposite button moves it back at once";
  EXPECT_FLOAT_EQ(r.sound->pitch, 0.7f);
}

TEST(RearArron, AJointCapturedOutsideItsLimitsSnapsOnItsFirstStep) {
  RearArmRig r(Vec3(80.f, 0.f, 0.f));
  r.frame();
  EXPECT_NEAR(r.joints[1]->node().localEulerAngles().x, 80.f, 1e-3f) << "nothing moves at start";
  // The step is about 1 degree, so the angle is still far above 30 afterwards and the clamp brings
  // it down in a single call, with no gradual return.
  r.arm->Arrow2dowen();
  EXPECT_NEAR(r.arm->jointAngles(2).x, 30.f, 1e-4f) << "above the top after the step: the top";
}

}  // namespace
}  // namespace og::test
