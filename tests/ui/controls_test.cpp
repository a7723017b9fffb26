// Fingers on controls: each finger holds its own button, press and release reach the bound
// operations in order, value controls report their values, and replays press controls by path.

#include "platform/core/log.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace og::test {
namespace {

using Calls = std::vector<std::string>;

// Fixture with two buttons in opposite bottom corners. `probe` records the bound operations as
// "name.phase" strings, so comparing one list checks both which operations ran and in what order.
class Controls : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    boomUp = &button("BoomUp", {1.f, 0.f}, {-100.f, 100.f}, {120.f, 120.f});
    slewLeft = &button("SlewLeft", {0.f, 0.f}, {100.f, 100.f}, {120.f, 120.f});
    // The size has to be set before the centres are read, because they are window pixels. At 2400
    // x 1080 one reference pixel is min(2400 / 1280, 1080 / 720) = 1.5 window pixels, which puts
    // BoomUp's centre at (2250, 150) and SlewLeft's at (150, 150). A test that changes the size
    // must not use `at` afterwards.
    ui().setScreenSize(2400, 1080);
    at = {centre(boomUp->object()), centre(slewLeft->object())};
  }
  Button* boomUp = nullptr;
  Button* slewLeft = nullptr;
  struct {
    Vec2 boomUp, slewLeft;
  } at;
};

TEST_F(Controls, TwoFingersHoldTwoButtonsAtOnce) {
  frame({down(3, at.boomUp)});
  frame({held(3, at.boomUp), down(7, at.slewLeft)});
  // The second finger wobbles by 5 pixels, well inside the button's half-width of 60 * 1.5 = 90,
  // so the hold goes on and repeated frames add no further press.
  for (int i = 0; i < 5; ++i) frame({held(3, at.boomUp), held(7, at.slewLeft + Vec2(5.f))});
  EXPECT_TRUE(boomUp->pressed());
  EXPECT_TRUE(slewLeft->pressed());
  EXPECT_EQ(ui().heldPointers(), 2u);
  EXPECT_EQ(probe->calls, (Calls{"BoomUp.press", "SlewLeft.press"}));

  // Lifting one thumb leaves the other button held.
  frame({up(3, at.boomUp), held(7, at.slewLeft)});
  EXPECT_FALSE(boomUp->pressed());
  EXPECT_TRUE(slewLeft->pressed());
  // Sliding the other thumb off releases without a click.
  frame({held(7, at.slewLeft + Vec2(400.f, 0.f))});
  // The frame before moved the finger 400 pixels away, past the 90 pixel half-width. Lifting it
  // back at the button's centre still gives no click, because sliding off has already cost it the
  // click.
  frame({up(7, at.slewLeft)});
  EXPECT_FALSE(slewLeft->pressed());
  EXPECT_EQ(probe->calls, (Calls{"BoomUp.press", "SlewLeft.press", "BoomUp.release", "BoomUp.click", "SlewLeft.release"}));
}

TEST_F(Controls, PressReleasePairsReachOperationsInOrder) {
  frame({down(kMousePointerId, at.boomUp)});
  frame({up(kMousePointerId, at.boomUp)});
  frame({down(1, at.slewLeft)});
  frame({down(2, at.boomUp), held(1, at.slewLeft)});
  frame({up(1, at.slewLeft), held(2, at.boomUp)});
  frame({up(2, at.boomUp)});
  EXPECT_EQ(probe->calls, (Calls{"BoomUp.press", "BoomUp.release", "BoomUp.click", "SlewLeft.press", "BoomUp.press",
                                 "SlewLeft.release", "SlewLeft.click", "BoomUp.release", "BoomUp.click"}));
}

TEST_F(Controls, TwoFingersOnOneButtonMakeOnePressAndOneRelease) {
  frame({down(1, at.boomUp)});
  frame({held(1, at.boomUp), down(2, at.boomUp + Vec2(10.f))});
  // The press belongs to the button, not to the finger that began it: lifting finger 1 while
  // finger 2 is still there releases nothing, and the last lift brings release and click.
  frame({up(1, at.boomUp), held(2, at.boomUp)});
  EXPECT_TRUE(boomUp->pressed());
  frame({up(2, at.boomUp)});
  EXPECT_EQ(probe->calls, (Calls{"BoomUp.press", "BoomUp.release", "BoomUp.click"}));
}

TEST_F(Controls, AFingerDownOutsideAndSlidingOnPressesNothing) {
  // The middle of the window, clear of both buttons. A press needs the finger to go down on the
  // control itself.
  frame({down(1, Vec2(1200.f, 540.f))});
  frame({held(1, at.boomUp)});
  frame({up(1, at.boomUp)});
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(Controls, HeldButtonHiddenOrDisabledLetsGo) {
  struct Case {
    const char* name;
    void (*hide)(Button&);
  } cases[] = {{"deactivated", [](Button& b) { b.object().setActive(false); }},
               {"disabled", [](Button& b) { b.setEnabled(false); }},
               {"made non-interactable", [](Button& b) { b.interactable = false; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Repeats the setup the framework has already run once, so that each case begins with an
    // interactable button and an empty call list. `boomUp` is reassigned here and has to be read
    // after this call.
    SetUp();
    frame({down(1, at.boomUp)});
    c.hide(*boomUp);
    // The finger is still over the button, but the button can no longer be held, so it gets its
    // release without a click and the later lift adds nothing.
    frame({held(1, at.boomUp)});
    frame({up(1, at.boomUp)});
    EXPECT_EQ(probe->calls, (Calls{"BoomUp.press", "BoomUp.release"}));
  }
}

TEST_F(Controls, AVanishedFingerLetsGoWithoutAClick) {
  frame({down(4, at.boomUp)});
  frame({});  // the touch was cancelled
  EXPECT_EQ(probe->calls, (Calls{"BoomUp.press", "BoomUp.release"}));
}

TEST_F(Controls, ReplayEventsPressHoldAndReleaseByPath) {
  using K = ControlEventSample::Kind;
  frame({}, {{K::Press, "/Canvas/BoomUp"}});
  // A replayed press is tied to no pointer, so frames with an empty pointer list do not end it as
  // they would end a finger's hold.
  for (int i = 0; i < 3; ++i) frame({});
  EXPECT_TRUE(boomUp->pressed());
  // A real finger on another button meanwhile is independent.
  frame({down(1, at.slewLeft)});
  frame({held(1, at.slewLeft)}, {{K::Release, "/Canvas/BoomUp"}});
  // Within a frame the finger is handled before the replay event: its release and click come
  // first, then the replayed click, which expands to a press, a release and a click.
  frame({up(1, at.slewLeft)}, {{K::Click, "/Canvas/SlewLeft"}});
  EXPECT_EQ(probe->calls, (Calls{"BoomUp.press", "SlewLeft.press", "BoomUp.release", "BoomUp.click", "SlewLeft.release",
                                 "SlewLeft.click", "SlewLeft.press", "SlewLeft.release", "SlewLeft.click"}));
}

TEST_F(Controls, ReplayEventsForMissingOrBlockedControlsAreLogged) {
  using K = ControlEventSample::Kind;
  boomUp->interactable = false;
  frame({}, {{K::Click, "/Canvas/Nothing"}, {K::Press, "/Canvas/BoomUp"}});
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_TRUE(engine.log.contains("\"/Canvas/Nothing\": no control there"));
  EXPECT_TRUE(engine.log.contains("\"/Canvas/BoomUp\": control does not take touches"));
}

TEST_F(Controls, ToggleFlipsOnTapAndReportsEveryChange) {
  SceneObject& o = widget("Sound", nullptr, {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});
  auto& check = widget("Check", &o, {0.5f, 0.5f}, {0.f, 0.f}, {50.f, 50.f}).addComponent<Image>();
  auto& t = o.addComponent<Toggle>();
  t.graphic = Ref<SceneObject>(&check.object());
  t.onValueChanged = {call("onBool"), call("ping")};
  Vec2 c = centre(o);
  frame({down(1, c)});
  // The toggle starts on, so the first tap turns it off and disables the check image with it. Both
  // bound calls run for each change, in the order they were bound.
  frame({up(1, c)});
  EXPECT_FALSE(t.isOn);
  EXPECT_FALSE(check.enabled());
  frame({down(1, c)});
  frame({held(1, c + Vec2(500.f, 0.f))});  // slid off: no change
  frame({up(1, c)});
  t.setIsOn(false);  // unchanged: no event
  t.setIsOn(true);
  EXPECT_TRUE(check.enabled());
  EXPECT_EQ(probe->calls, (Calls{"bool:false", "ping", "bool:true", "ping"}));
}

TEST_F(Controls, SliderFollowsTheFingerAndClampsCodeValues) {
  ui().setScreenSize(1280, 720);
  SceneObject& o = widget("Zoom", nullptr, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 40.f});
  SceneObject& fill = widget("Fill", &o, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f});
  auto& s = o.addComponent<Slider>();
  s.minValue = 10.f;
  s.maxValue = 20.f;
  s.fillRect = Ref<SceneObject>(&fill);
  s.onValueChanged = {call("onFloat")};
  ui().layout();
  // At 1280 x 720 the scale is 1, so the 200 wide track runs from x = 540 to 740. A touch at 590
  // is 50 / 200 = 0.25 along, which gives 10 + 0.25 * 10 = 12.5.
  frame({down(1, Vec2(540.f + 50.f, 360.f))});   // a quarter along
  frame({held(1, Vec2(540.f + 50.f, 360.f))});   // no move, no event
  // A drag goes on after leaving the track: x = 840 would be 1.5 along and is limited to 1, giving
  // 20.
  frame({held(1, Vec2(540.f + 300.f, 400.f))});  // dragged past the end, off the track
  frame({up(1, Vec2(540.f + 300.f, 400.f))});
  EXPECT_FLOAT_EQ(s.value, 20.f);
  EXPECT_FLOAT_EQ(fill.getComponent<RectWidget>()->anchorMax.x, 1.f);
  s.setValue(-5.f);
  s.setValue(-7.f);  // clamps to the same value: no event
  s.wholeNumbers = true;
  // Rounds to 13. The value was 10 from the clamped calls above, so this is a change and is
  // reported.
  s.setValue(12.6f);
  EXPECT_EQ(probe->calls, (Calls{"float:12.500000", "float:20.000000", "float:10.000000", "float:13.000000"}));
}

TEST_F(Controls, DropdownOpensPicksAndCloses) {
  ui().setScreenSize(1280, 720);
  SceneObject& o = widget("Quality", nullptr, {0.5f, 0.5f}, {0.f, 100.f}, {200.f, 40.f});
  auto& caption = widget("Label", &o, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 40.f}).addComponent<Text>();
  auto& d = o.addComponent<Dropdown>();
  d.options = {"Düşük", "Orta", "Yüksek"};
  d.captionText = Ref<Text>(&caption);
  d.onValueChanged = {call("onInt")};
  Button& behind = button("Behind", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 40.f});  // under row 2 of the list
  (void)behind;
  Vec2 c = centre(o);
  auto tap = [&](Vec2 p) {
    frame({down(1, p)});
    frame({up(1, p)});
  };
  tap(c);
  EXPECT_TRUE(d.isOpen());
  // The control is centred at y = 360 + 100 = 460 and the rows hang below it, 40 apart, so the
  // third row is centred at 340.
  tap(c - Vec2(0.f, 40.f * 3));  // third row, over the button behind
  EXPECT_FALSE(d.isOpen());
  EXPECT_EQ(d.value, 2);
  EXPECT_EQ(caption.text, "Yüksek");
  tap(c);
  tap(Vec2(100.f, 100.f));  // outside the list: closes, picks nothing
  EXPECT_FALSE(d.isOpen());
  d.setValue(7);  // refused
  d.setValue(2);  // unchanged
  // A replay can pick a row by its path although the list is closed at this point.
  frame({}, {{ControlEventSample::Kind::Click, "/Canvas/Quality/Item 0"}});
  EXPECT_EQ(caption.text, "Düşük");
  EXPECT_EQ(probe->calls, (Calls{"int:2", "int:0"}));
  EXPECT_TRUE(engine.log.contains("option 7 out of range"));
}

}  // namespace
}  // namespace og::test
