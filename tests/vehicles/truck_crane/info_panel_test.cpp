/*
 * Checks the crane's read-out panel: its texts, the position and colour of its indicators, its
 * show and hide toggles and its load moment lines. Some tests hold the crane's buttons and read
 * what the panel ends up showing, while others set the panel's fields and call its drawing methods
 * directly. The texts are more than display, since the home test compares them with "0" and the
 * hook stows by key only when it passes. A change in rounding or clamping therefore also changes
 * when the hook may be stowed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/crane_rig.h"

namespace og::test {
namespace {

// The stow interlock: the three read-outs show "0" exactly in the stowed pose (boom down,
// telescope in, slewed home) and something else in every other pose, however the crane got
// there. Each case holds buttons in turn (frames at 0.02 s: slew 0.4, boom 0.2 degrees and
// telescope 0.02 units per section a frame), then tries to stow the hook by key.
TEST(InfoPanelCrane, ReadOutsAreZeroExactlyInTheStowedPose) {
  using Op = void (CraneController::*)();
  struct Hold {
    // One button held for a number of frames: down is called, the frames run, then up is called.
    Op down, up;
    int frames;
  };
  // The zero frame counts in these six are placeholders; the helper h below fills in the real
  // count for each use.
  const Hold boomUp{&CraneController::kolukaldir, &CraneController::kolkaldirdur, 0};
  const Hold boomDown{&CraneController::koluindir, &CraneController::kolindirdur, 0};
  const Hold out{&CraneController::koluzatac, &CraneController::koluzaltdur, 0};
  const Hold in{&CraneController::kolkisaltac, &CraneController::kolkisaltdur, 0};
  const Hold right{&CraneController::kabinsagac, &CraneController::kabinsagacdur, 0};
  const Hold left{&CraneController::kabinsolac, &CraneController::kabinsolacdur, 0};
  auto h = [](Hold x, int frames) { return Hold{x.down, x.up, frames}; };
  struct Case {
    const char* what;
    std::vector<Hold> holds;
    bool home;
  };
  // The long holds check that pushing against an end stop does not build up hidden travel. Raising
  // for 400 frames would be 80 degrees, yet 355 frames down, 71 degrees, must reach zero. Likewise
  // 200 frames out would be 4 units a section, and 101 frames in, 2.02 units, must bring it home.
  // A whole turn is 900 frames of 0.4 degrees.
  const Case cases[] = {
      {"as the scene starts", {}, true},
      {"boom raised", {h(boomUp, 10)}, false},
      {"boom raised one frame", {h(boomUp, 1)}, false},
      {"boom raised and lowered again", {h(boomUp, 10), h(boomDown, 10)}, true},
      {"boom lowered past its rest", {h(boomUp, 10), h(boomDown, 40)}, true},
      {"boom held down at rest, then raised", {h(boomDown, 30), h(boomUp, 1)}, false},
      {"boom at its top and held there", {h(boomUp, 400)}, false},
      {"boom held at its top, then lowered", {h(boomUp, 400), h(boomDown, 355)}, true},
      {"telescope out", {h(out, 10)}, false},
      {"telescope out and in again", {h(out, 10), h(in, 12)}, true},
      {"telescope out to its end and held", {h(out, 200)}, false},
      {"telescope held out, then in", {h(out, 200), h(in, 101)}, true},
      {"slewed 4 degrees right", {h(right, 10)}, false},
      {"slewed 2 degrees left", {h(left, 5)}, false},
      {"slewed right and back", {h(right, 10), h(left, 10)}, true},
      {"slewed a whole turn", {h(right, 900)}, true},
      {"all home but the boom", {h(out, 10), h(in, 12), h(right, 10), h(left, 10), h(boomUp, 3)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case, so no pose or counter carries over from the one before.
    CraneRig r(true);
    r.frame();
    r.workMode(true);
    r.frame({kHookKey});
    // Needed for the last check of the loop: a hook that was never released would keep onHook_Bool
    // true and let the home cases pass without any stow.
    ASSERT_TRUE(r.crane->hookReleased());
    for (const Hold& x : c.holds) {
      (r.crane->*x.down)();
      r.frames(x.frames);
      (r.crane->*x.up)();
    }
    r.frame();
    const bool zeros = r.tRot->text == "0" && r.tPos1->text == "0" && r.tPos2->text == "0";
    EXPECT_EQ(zeros, c.home) << r.tRot->text << " " << r.tPos1->text << " " << r.tPos2->text;
    // Each indicator's colour depends on its own read-out alone, so one can be green while the
    // crane as a whole is not home.
    EXPECT_EQ(r.ind1->color == kPanelHomeGreen, r.tPos1->text == "0");
    EXPECT_EQ(r.ind2->color == kPanelHomeGreen, r.tPos2->text == "0");
    r.frame({kHookKey});
    EXPECT_EQ(r.crane->onHook_Bool, c.home) << "the hook stows only in the stowed pose";
  }
}

TEST(InfoPanelCrane, CountersStayInsideTheirRanges) {
  CraneRig r;
  r.frame();
  r.crane->kolukaldir();
  r.crane->koluzatac();
  // At 0.2 degrees and 0.02 units a frame this asks for 100 degrees and 10 units a section, well
  // past both ends, so the values below are those held at the stops.
  r.frames(500);
  EXPECT_EQ(r.tPos2->text, "1720");
  EXPECT_EQ(r.tPos1->text, "1670");
  EXPECT_FLOAT_EQ(r.ind2->node().position().y, InfoPanelCrane::kBoomMaxY);
  EXPECT_FLOAT_EQ(r.ind1->node().position().x, InfoPanelCrane::kTelescopeMaxX);
}

// The method places the indicator from arrowPos1 and only then clamps the field, so a value out of
// range is visible for one call and corrected by the next.
TEST(InfoPanelCrane, IndicatorIsDrawnBeforeItsClamp) {
  CraneRig r;
  r.panel->arrowPos1 = 300.f;  // beyond the right end
  r.panel->IndicatorCranePos1();
  EXPECT_FLOAT_EQ(r.ind1->node().position().x, 300.f);
  EXPECT_FLOAT_EQ(r.panel->arrowPos1, InfoPanelCrane::kTelescopeMaxX);
  r.panel->IndicatorCranePos1();
  EXPECT_FLOAT_EQ(r.ind1->node().position().x, InfoPanelCrane::kTelescopeMaxX);
}

TEST(InfoPanelCrane, HomePoseReadsTheDisplayedTexts) {
  struct Case {
    float rotZ;
    const char* readout;
    bool needleGreen;
    bool home;
  };
  // The read-out drops the fraction towards zero, so 0.99 and -0.99 both read "0" and count as
  // home, while -1.5 reads "-1". A huge angle stops at the largest 32-bit int. The green needle is
  // more generous than the home test: 1 and 360 tint it but do not read "0".
  const Case cases[] = {
      {0.f, "0", true, true},        {0.99f, "0", true, true},   {-0.99f, "0", true, true},
      {1.f, "1", true, false},       {-1.5f, "-1", false, false}, {360.f, "360", true, false},
      {45.f, "45", false, false},    {1e12f, "2147483647", false, false},
  };
  for (const Case& c : cases) {
    CraneRig r;
    r.frame();  // the crane's start shows its pose first
    r.tPos1->text = "0";
    r.tPos2->text = "0";
    r.panel->rotZ = c.rotZ;
    r.panel->IndicatorCraneRot();
    // The home flag is worked out from the texts during a frame, so one must run after the
    // read-out is redrawn.
    r.frame();
    SCOPED_TRACE(c.rotZ);
    EXPECT_EQ(r.tRot->text, c.readout);
    EXPECT_EQ(r.needle->color == kPanelHomeGreen, c.needleGreen);
    EXPECT_EQ(r.panel->OnOffHoohIndicator_Bool, c.home);
  }
}

TEST(InfoPanelCrane, ShowHideAndLetterAlternateWhateverTheWidgetsShow) {
  CraneRig r;
  // Switched on beforehand to show that the toggle keeps its own state: a toggle that looked at
  // the widget would hide it on the first call.
  r.tRot->setEnabled(true);
  r.panel->PanelCrane();  // first call shows, even if already shown
  EXPECT_TRUE(r.tRot->enabled());
  r.panel->PanelCrane();
  EXPECT_FALSE(r.tRot->enabled());
  r.tPos1->text = "0";
  r.tPos2->text = "0";
  r.tRot->text = "0";
  r.frame();
  EXPECT_TRUE(r.panel->OnOffHoohIndicator_Bool) << "home test keeps working while hidden";

  Text& letter = r.object("Letter").addComponent<Text>();
  r.panel->textStartCrane = &letter;
  r.panel->StartCraneText();
  EXPECT_EQ(letter.text, "D");
  r.panel->StartCraneText();
  EXPECT_EQ(letter.text, "P");
}

TEST(InfoPanelCrane, CountersTintIndicatorsGreenOnlyAtZero) {
  CraneRig r;
  // One counter at zero and one not, to show that each tints only its own indicator.
  r.panel->meterArrowPos1 = 0;
  r.panel->meterArrowPos2 = 5;
  r.panel->InMeter();
  EXPECT_EQ(r.ind1->color, kPanelHomeGreen);
  EXPECT_EQ(r.ind2->color, kPanelWhite);
}

TEST(InfoPanelCrane, LoadMomentLinesFollowEveryChangeAndTheLinesSetLater) {
  CraneRig r;
  Text& radius = r.object("Radius").addComponent<Text>();
  Text& load = r.object("Load").addComponent<Text>();
  r.panel->textRadius = &radius;
  r.panel->textLoad = &load;
  // The rows run in order on one panel. The second repeats the first, to check that an unchanged
  // moment leaves the lines intact, and the third changes only the support. Loads go in as
  // kilograms and are shown in tonnes, so 600 becomes 0.60, and 15.4 percent is shown as 15. The
  // colour is white at 15, the warning at 92 and the stop at 100.
  struct Case {
    float radius, boom;
    bool outriggers;
    float load, rated, percent;
    const char* radiusLine;
    const char* loadLine;
    Vec4 colour;
  } cases[] = {
      {10.2f, 16.6f, true, 600.f, 3900.f, 15.4f, "R 10.2 m  boom 16.6 m  outriggers", "0.60 t / 3.90 t  15 %", kPanelWhite},
      {10.2f, 16.6f, true, 600.f, 3900.f, 15.4f, "R 10.2 m  boom 16.6 m  outriggers", "0.60 t / 3.90 t  15 %", kPanelWhite},
      {10.2f, 16.6f, false, 600.f, 3900.f, 15.4f, "R 10.2 m  boom 16.6 m  tyres", "0.60 t / 3.90 t  15 %", kPanelWhite},
      {10.2f, 16.6f, false, 3900.f, 3900.f, 100.f, "R 10.2 m  boom 16.6 m  tyres", "3.90 t / 3.90 t  100 %", kLimiterStop},
      {10.2f, 16.6f, false, 3600.f, 3900.f, 92.f, "R 10.2 m  boom 16.6 m  tyres", "3.60 t / 3.90 t  92 %", kLimiterWarn},
  };
  for (const Case& c : cases) {
    r.panel->showLoadMoment(c.radius, c.boom, c.outriggers, c.load, c.rated, c.percent);
    EXPECT_EQ(radius.text, c.radiusLine);
    EXPECT_EQ(load.text, c.loadLine);
    EXPECT_EQ(load.color, c.colour) << c.loadLine;
  }
  Text& other = r.object("Other").addComponent<Text>();
  r.panel->textLoad = &other;  // the same moment, a new line: it is written there too
  r.panel->showLoadMoment(10.2f, 16.6f, false, 3600.f, 3900.f, 92.f);
  EXPECT_EQ(other.text, "3.60 t / 3.90 t  92 %");
}

}  // namespace
}  // namespace og::test
