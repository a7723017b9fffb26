/*
 * Drives the crane and its panel through their public calls, then compares the stored counters
 * with the texts, colours and flags on show. Tests write panel fields directly to reach a limit at
 * once instead of moving the crane there. The home flag is worked out during a frame from the
 * displayed texts, so tests of it set the texts first and then run one.
 */
#include <gtest/gtest.h>

#include "crane_rig.h"

namespace og::test {
namespace {

TEST(InfoPanelCrane, CountersAreClampedAtReadOutButMayLieOneOutsideBetweenSteps) {
  CraneRig r;
  r.panel->meterArrowPos2 = 0;
  r.crane->kolukaldir();  // boom up counts the boom counter down
  r.frames(3);
  EXPECT_EQ(r.tPos2->text, "0");
  EXPECT_EQ(r.panel->meterArrowPos2, -1);  // stored one below, clamped at the next read-out
  r.crane->kolkaldirdur();

  r.panel->meterArrowPos2 = 1720;
  r.crane->koluindir();
  r.frames(3);
  EXPECT_EQ(r.tPos2->text, "1720");
  EXPECT_EQ(r.panel->meterArrowPos2, 1721);
  r.crane->kolindirdur();

  // The telescope counter overshoots by one in the same way, at its own end of 1670.
  r.panel->meterArrowPos1 = 1670;
  r.crane->kolkisaltac();
  r.frames(2);
  EXPECT_EQ(r.tPos1->text, "1670");
  EXPECT_EQ(r.panel->meterArrowPos1, 1671);
}

TEST(InfoPanelCrane, IndicatorIsDrawnBeforeItsClamp) {
  CraneRig r;
  r.panel->arrowPos1 = 300.f;  // beyond the right end
  r.panel->IndicatorCranePos1();
  // The position is written before the clamp, so 300 shows for one call and the limit appears with
  // the second.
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
  // The readout drops the fraction, so 0.99 and -0.99 both show "0" and count as home, while -1.5
  // shows "-1". Needle colour and home differ: 1 and 360 turn the needle green, but their texts
  // aren't "0". The last case is beyond int range and shows the largest int.
  const Case cases[] = {
      {0.f, "0", true, true},        {0.99f, "0", true, true},   {-0.99f, "0", true, true},
      {1.f, "1", true, false},       {-1.5f, "-1", false, false}, {360.f, "360", true, false},
      {45.f, "45", false, false},    {1e12f, "2147483647", false, false},
  };
  for (const Case& c : cases) {
    CraneRig r;
    r.tPos1->text = "0";
    r.tPos2->text = "0";
    r.panel->rotZ = c.rotZ;
    r.panel->IndicatorCraneRot();
    r.frame();
    SCOPED_TRACE(c.rotZ);
    EXPECT_EQ(r.tRot->text, c.readout);
    EXPECT_EQ(r.needle->color == kPanelHomeGreen, c.needleGreen);
    EXPECT_EQ(r.panel->OnOffHoohIndicator_Bool, c.home);
  }
}

TEST(InfoPanelCrane, ShowHideAndLetterAlternateWhateverTheWidgetsShow) {
  CraneRig r;
  r.tRot->setEnabled(true);
  // Showing and hiding follow the panel's own alternation, not the widget's enabled state, so this
  // call leaves the text on.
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
  r.panel->meterArrowPos1 = 0;
  r.panel->meterArrowPos2 = 5;
  r.panel->InMeter();
  EXPECT_EQ(r.ind1->color, kPanelHomeGreen);
  // A counter at 5 stays white though the other is at zero, so the two are tinted independently.
  EXPECT_EQ(r.ind2->color, kPanelWhite);
}

}  // namespace
}  // namespace og::test
