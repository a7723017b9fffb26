#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/core/node.h"
#include "tests/support/crane_rig.h"

namespace og::test {
namespace {

TEST(LoadLimiter, TheChartRatesByBoomLengthRadiusSupportAndSector) {
  CraneRig r;
  r.crane->loadChart = {{10.f, {3.f, 6.f}, {8000.f, 4000.f}, {2000.f, 1000.f}},
                        {20.f, {3.f, 6.f, 12.f}, {5000.f, 3000.f, 1500.f}, {1500.f, 800.f, 300.f}}};
  r.crane->rearSectorDegrees = 30.f;
  r.crane->rearSectorFactor = 1.1f;
  struct Case {
    float radius, boom;
    bool outriggers;
    float slew, rated;
  };
  const Case cases[] = {
      {2.f, 8.f, true, 0.f, 8000.f},     // inside the first radius
      {3.f, 8.f, true, 0.f, 8000.f},     // on it
      {4.f, 8.f, true, 0.f, 4000.f},     // between two radii the larger one's rating
      {4.f, 8.f, false, 0.f, 1000.f},    // on tyres
      {7.f, 8.f, true, 0.f, 0.f},        // beyond the chart
      {4.f, 12.f, true, 0.f, 3000.f},    // a longer boom takes the next row
      {7.f, 25.f, true, 0.f, 1500.f},    // longer than every row: the last
      {4.f, 8.f, true, 160.f, 4400.f},   // over the rear
      {4.f, 8.f, true, -151.f, 4400.f},  // over the rear, slewed the other way
      {4.f, 8.f, true, 140.f, 4000.f},   // outside the rear sector
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(r.crane->ratedLoad(c.radius, c.boom, c.outriggers, c.slew), c.rated)
        << c.radius << " m, boom " << c.boom << ", " << (c.outriggers ? "outriggers" : "tyres") << ", slew " << c.slew;
  r.crane->loadChart.clear();
  EXPECT_FLOAT_EQ(r.crane->ratedLoad(4.f, 8.f, true, 0.f), 0.f);
}

// A crane with its hook hanging free, boom raised, telescope part out, slewed to just inside the
// rear sector; the chart then rates the hook block's 50 kg at a given percentage.
struct LimitedCrane : CraneRig {
  explicit LimitedCrane(float percent) : CraneRig(true) {
    // The tip high over the carrier, the hook stowed just under it.
    crane->arrowToHook->node().setLocalPosition(Vec3(0.f, 4.f, 0.f));
    stow->node().setPosition(crane->arrowToHook->node().position() - Vec3(0.f, 0.5f, 0.f));
    frame();
    workMode(true);
    frame({kHookKey});
    frames(20, {kBoomUp});
    frames(20, {kTele, kOut});
    Node& t = turntable->node();
    t.setRotation(AngleAxis(150.2f, kUp) * t.rotation());
    frames(60);  // the hook hangs on its rope
    crane->rearSectorDegrees = 30.f;
    crane->loadChart = {{1000.f, {1000.f}, {5000.f / percent}, {5000.f / percent}}};
    frame();
  }
};

TEST(LoadLimiter, AtTheLimitTheMotionsThatRaiseTheMomentStopAndTheOthersWork) {
  struct Motion {
    const char* what;
    std::set<KeyCode> keys;
    bool raisesMoment;
    std::function<float(const CraneRig&)> read;
  };
  auto slew = [](const CraneRig& r) { return r.turntable->node().forward().x; };
  auto boom = [](const CraneRig& r) { return r.crane->boomAngles().x; };
  auto tele = [](const CraneRig& r) { return r.sections[0]->node().localPosition().z; };
  auto rope = [](const CraneRig& r) { return r.crane->limitHook; };
  const Motion motions[] = {
      {"winch up", {kWinch, kIn}, true, rope},        {"winch down", {kWinch, kOut}, false, rope},
      {"boom down", {kBoomDown}, true, boom},         {"boom up", {kBoomUp}, false, boom},
      {"telescope out", {kTele, kOut}, true, tele},   {"telescope in", {kTele, kIn}, false, tele},
      {"slew out of the rear", {kSlewL}, true, slew}, {"slew round the rear", {kSlewR}, false, slew},
  };
  for (float percent : {95.f, 100.f}) {
    for (const Motion& m : motions) {
      SCOPED_TRACE(std::string(m.what) + " at " + std::to_string(int(percent)) + " %");
      LimitedCrane r(percent);
      ASSERT_NEAR(r.crane->loadMoment().percent, percent, 0.5f);
      const float before = m.read(r);
      // Three frames: a telescope that reverses takes its first step the old way.
      r.frames(3, m.keys);
      const bool stopped = percent >= 100.f && m.raisesMoment;
      if (stopped) {
        EXPECT_FLOAT_EQ(m.read(r), before);
        EXPECT_NE(r.panel->message().find("Load moment limit"), std::string::npos) << r.panel->message();
      } else {
        EXPECT_NE(m.read(r), before);
      }
    }
  }
}

TEST(LoadLimiter, AStowedHookWeighsNothing) {
  CraneRig r(true);
  r.crane->loadChart = {{1000.f, {1000.f}, {10.f}, {10.f}}};
  r.frames(5);
  EXPECT_FLOAT_EQ(r.crane->loadMoment().load, 0.f);
  EXPECT_FLOAT_EQ(r.crane->loadMoment().percent, 0.f);
}

}  // namespace
}  // namespace og::test
