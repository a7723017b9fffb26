#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "tests/support/crane_rig.h"

namespace og::test {
namespace {

float pulled(float p, int pulls, float dt = 0.02f) {
  for (int i = 0; i < pulls; ++i) p = Lerp(p, 1.89f, 0.8f * dt);
  return p;
}

float slewAngle(const CraneRig& r) { return r.turntable->node().localEulerAngles().y; }

TEST(CraneController, KeysNeedWorkModeAndReleasedHookButButtonsAreNeverGated) {
  CraneRig r;
  r.frame();
  // Work mode off, hook stowed: keys do nothing.
  r.frames(5, {kSlewL, kBoomUp});
  EXPECT_FLOAT_EQ(slewAngle(r), 0.f);
  EXPECT_FLOAT_EQ(r.pitch(), 1.f);
  // Work mode on, hook still stowed: slew and boom stay locked.
  r.workMode(true);
  r.frames(5, {kSlewL, kBoomUp, kTele, kOut});
  EXPECT_FLOAT_EQ(slewAngle(r), 0.f);
  EXPECT_EQ(r.sections[0]->node().localPosition(), Vec3(0.f));
  // Work mode off again, a held button still slews, pulls the pitch and moves the panel.
  r.workMode(false);
  r.frame();
  r.crane->kabinsagac();
  r.frame();
  EXPECT_NEAR(slewAngle(r), 20.f * 0.02f, 1e-3f);
  EXPECT_FLOAT_EQ(r.pitch(), pulled(1.f, 1));
  EXPECT_NEAR(r.panel->rotZ, -20.f * 0.02f, 1e-3f) << "the needle follows the superstructure";
  EXPECT_FLOAT_EQ(r.crane->panelRotation, 0.02f);
  r.crane->kabinsagacdur();
  r.frame();
  EXPECT_FLOAT_EQ(r.crane->panelRotation, 0.02f);
}

TEST(CraneController, ButtonAndKeyForOneMotionGiveTwoStepsInAFrame) {
  CraneRig r;
  r.frame();
  r.workMode(true);
  // Outrigger keys need only work mode.
  r.crane->ayaklariactir();
  r.frame({kRackFL, kOut});
  // Button: four corners (four pulls); key: FL once more (one pull).
  EXPECT_NEAR(r.racks[0]->node().localPosition().x, 0.04f, 1e-5f);
  EXPECT_NEAR(r.racks[1]->node().localPosition().x, 0.02f, 1e-5f);
  EXPECT_FLOAT_EQ(r.pitch(), pulled(1.f, 5));
}

TEST(CraneController, BoomClampsAndSnapsFromOutsideItsRange) {
  CraneRig r;
  r.boom->node().setLocalEulerAngles(Vec3(80.f, 0.f, 0.f));  // beyond the 70 degree top
  r.frame();
  r.crane->Arron0DOWN();  // either direction snaps to the bound it lies beyond
  EXPECT_NEAR(r.crane->boomAngles().x, 70.f, 1e-4f);
  r.crane->kolukaldir();
  r.frames(10);
  EXPECT_NEAR(r.crane->boomAngles().x, 70.f, 1e-4f);
  EXPECT_NEAR(r.boom->node().localEulerAngles().x, 70.f, 1e-3f);
  EXPECT_EQ(r.panel->meterArrowPos2, InfoPanelCrane::kBoomMaxCount) << "the panel shows where the boom is";
}

TEST(CraneController, TelescopeLatchIsWrittenAfterTheStep) {
  CraneRig r;
  r.frame();
  r.crane->koluzatac();
  r.frames(10);  // 0.2 s out at 1 unit/s per section
  r.crane->koluzaltdur();
  EXPECT_NEAR(r.sections[2]->node().localPosition().z, -0.2f, 1e-5f);
  r.crane->kolkisaltac();
  r.frame();  // the first reversal step still goes out
  EXPECT_NEAR(r.sections[2]->node().localPosition().z, -0.22f, 1e-5f);
  EXPECT_FALSE(r.crane->telescopeForward());
  r.frame();
  EXPECT_NEAR(r.sections[2]->node().localPosition().z, -0.20f, 1e-5f);
  // Every section moved the same, so the nested tip travelled four times as far.
  EXPECT_NEAR(r.sections[3]->node().position().z, -0.8f, 1e-4f);
}

TEST(CraneController, TelescopeSectionsStopExactlyOnTheirEnds) {
  CraneRig r;
  r.frame();
  r.crane->koluzatac();
  r.frames(150);
  for (auto* s : r.sections) EXPECT_EQ(s->node().localPosition(), Vec3(0.f, 0.f, -2.f));
  EXPECT_EQ(r.panel->meterArrowPos1, InfoPanelCrane::kTelescopeMaxCount);
}

TEST(CraneController, PitchPullsPerStep) {
  struct Case {
    const char* what;
    void (CraneController::*down)();
    int pulls;
  };
  const Case cases[] = {
      {"open legs", &CraneController::ayaklariactir, 4},
      {"close legs", &CraneController::ayaklarikapattir, 4},
      {"widen", &CraneController::ayakgenisac, 0},
      {"narrow", &CraneController::ayakdaraltkapat, 0},
      {"boom up", &CraneController::kolukaldir, 1},
      {"telescope out", &CraneController::koluzatac, 1},
      {"slew right", &CraneController::kabinsolac, 1},
  };
  for (const Case& c : cases) {
    CraneRig r;
    r.frame();
    (r.crane->*c.down)();
    r.frame();
    EXPECT_FLOAT_EQ(r.pitch(), pulled(1.f, c.pulls)) << c.what;
  }
}

TEST(CraneController, OutriggerKeysSetRackFlagBeforeAndSupportFlagAfterTheStep) {
  CraneRig r;
  r.frame();
  r.workMode(true);
  r.crane->ayakgenisac();  // supports forward, latches untouched
  r.frames(10);
  r.crane->ayakgenisacdur();
  EXPECT_NEAR(r.supports[0]->node().localPosition().y, -0.2f, 1e-5f);
  EXPECT_TRUE(r.crane->supportFlag(0));
  r.frame({kSupFL, kIn});  // first key step still follows the latch: forward
  EXPECT_NEAR(r.supports[0]->node().localPosition().y, -0.22f, 1e-5f);
  r.frame({kSupFL, kIn});
  EXPECT_NEAR(r.supports[0]->node().localPosition().y, -0.20f, 1e-5f);

  r.frame({kRackFL, kIn});  // rack keys take the new direction at once
  EXPECT_FALSE(r.crane->rackFlag(0));
  EXPECT_EQ(r.racks[0]->node().localPosition(), Vec3(0.f));
  r.frame({kRackFL, kOut});
  EXPECT_NEAR(r.racks[0]->node().localPosition().x, 0.02f, 1e-5f);
}

TEST(CraneController, UnsetEnablingKeyDisablesBothDirections) {
  CraneRig r;
  r.keys->supportsFL_AB = KeyCode::None;
  r.frame();
  r.workMode(true);
  r.frames(5, {kRackFL, kOut, kIn});
  EXPECT_EQ(r.racks[0]->node().localPosition(), Vec3(0.f));
}

TEST(CraneController, WithBothDirectionKeysHeldOnlyTheFirstRuns) {
  CraneRig r(true);
  r.frame();
  r.workMode(true);
  r.frame({kHookKey});
  ASSERT_TRUE(r.crane->hookReleased());
  const float boom0 = r.crane->boomAngles().x, rope0 = r.crane->limitHook;
  r.frame({kSlewL, kSlewR, kBoomUp, kBoomDown, kTele, kWinch, kOut, kIn});
  EXPECT_NEAR(slewAngle(r), 360.f - 20.f * 0.02f, 1e-3f) << "left slew";
  EXPECT_NEAR(r.crane->boomAngles().x, boom0 + 10.f * 0.02f, 1e-4f) << "boom up";
  EXPECT_NEAR(r.sections[0]->node().localPosition().z, -0.02f, 1e-5f) << "telescope out";
  EXPECT_TRUE(r.crane->telescopeForward());
  EXPECT_NEAR(r.crane->limitHook, rope0 + 0.02f, 1e-5f) << "rope longer";
  EXPECT_FLOAT_EQ(r.pitch(), pulled(1.f, 4)) << "one pull per group";
}

TEST(CraneController, SlewLeftTurnsTheBoomToTheOperatorsLeft) {
  // Seen from above with +z ahead, the operator's left is -x: counter-clockwise.
  struct Case {
    const char* what;
    KeyCode key;
    float sideOfBoom;  // sign of x the boom swings toward
  };
  for (const Case& c : {Case{"left key", kSlewL, -1.f}, Case{"right key", kSlewR, 1.f}}) {
    CraneRig r(true);
    r.frame();
    r.workMode(true);
    r.frame({kHookKey});
    r.frames(25, {c.key});  // 10 degrees
    const Vec3 ahead = r.turntable->node().forward();
    EXPECT_NEAR(ahead.x, c.sideOfBoom * std::sin(glm::radians(10.f)), 0.01f) << c.what;
  }
}

TEST(CraneController, SlewHasNoEndStop) {
  CraneRig r;
  r.crane->speedRotationCrane = 90.f;
  r.frame();
  r.crane->kabinsagac();
  r.frames(250);  // 450 degrees
  EXPECT_NEAR(slewAngle(r), 90.f, 0.05f);
  EXPECT_NEAR(r.panel->rotZ, -90.f, 0.05f) << "the needle shows the pose, a whole turn less";
}

TEST(CraneController, RampsEaseEachMotionInAndOutAndKeepItsTravel) {
  // A 0.4 s ramp is 20 frames: the first held frame moves a twentieth of a step, the motion runs
  // on for 20 frames after the key is let go, and a hold longer than the ramp ends where the
  // full-speed steps would have.
  struct Case {
    const char* what;
    std::set<KeyCode> keys;
    float fullStep;  // per frame at full speed
    std::function<float(const CraneRig&)> read;
  };
  const Case cases[] = {
      {"slew", {kSlewR}, 20.f * 0.02f, [](const CraneRig& r) { return slewAngle(r); }},
      {"boom", {kBoomUp}, 10.f * 0.02f, [](const CraneRig& r) { return r.crane->boomAngles().x; }},
      {"telescope", {kTele, kOut}, 1.f * 0.02f, [](const CraneRig& r) { return -r.sections[0]->node().localPosition().z; }},
      {"winch", {kWinch, kOut}, 1.f * 0.02f, [](const CraneRig& r) { return r.crane->limitHook; }},
  };
  for (const Case& c : cases) {
    CraneRig r(true);
    r.crane->rampTime = 0.4f;
    r.frame();
    r.workMode(true);
    r.frame({kHookKey});
    const float v0 = c.read(r);
    r.frame(c.keys);
    EXPECT_NEAR(c.read(r) - v0, c.fullStep / 20.f, 1e-4f) << c.what << ": first frame";
    r.frames(49, c.keys);
    r.frames(10);
    const float coasting = c.read(r);
    EXPECT_LT(coasting - v0, 49.f * c.fullStep) << c.what << ": still moving after the key";
    r.frames(15);
    EXPECT_NEAR(c.read(r) - v0, 50.f * c.fullStep, 1e-3f) << c.what << ": the travel of 50 full steps";
    const float stopped = c.read(r);
    r.frames(5);
    EXPECT_FLOAT_EQ(c.read(r), stopped) << c.what << ": stopped";
  }
}

TEST(CraneController, RampedKeysLetGoAtOnceWhenWorkModeEndsButButtonsEaseOut) {
  CraneRig r(true);
  r.crane->rampTime = 0.4f;
  r.frame();
  r.workMode(true);
  r.frame({kHookKey});
  r.frames(30, {kSlewR});
  r.workMode(false);
  const float at = slewAngle(r);
  r.frames(5);
  EXPECT_FLOAT_EQ(slewAngle(r), at);
  // A button is never gated: its motion eases out after the release.
  r.crane->kabinsagac();
  r.frames(30);
  r.crane->kabinsagacdur();
  const float released = slewAngle(r);
  r.frames(5);
  EXPECT_GT(slewAngle(r), released + 0.1f);
}

}  // namespace
}  // namespace og::test
