// Where touches land: the canvas scale across window shapes, rotation, draw order, what blocks
// or lets through a finger, and what a control, an image or a label changed later shows.

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace og::test {
namespace {

class HitTest : public UiFixture {};

struct Screen {
  const char* name;
  int w, h;
};

TEST_F(HitTest, CornerAndCentreButtonsAcrossWindowShapes) {
  Button& bl = button("BL", {0.f, 0.f}, {100.f, 100.f}, {120.f, 80.f});
  Button& tr = button("TR", {1.f, 1.f}, {-100.f, -100.f}, {120.f, 80.f});
  Button& mid = button("Mid", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f});
  const Screen screens[] = {{"720p", 1280, 720}, {"1080p", 1920, 1080}, {"phone", 2400, 1080}, {"4:3", 1024, 768}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    ui().setScreenSize(s.w, s.h);
    ui().layout();
    // The canvas scale is the smaller of the two ratios, so the reference area always fits: a 2400
    // x 1080 window gives min(1.875, 1.5) = 1.5, and 1024 x 768 gives min(0.8, 1.067) = 0.8.
    const float k = std::min(s.w / 1280.f, s.h / 720.f);
    struct Case {
      Button* b;
      Vec2 centre;
      Vec2 half;  // reference pixels
    } cases[] = {{&bl, {100 * k, 100 * k}, {60, 40}},
                 {&tr, {s.w - 100 * k, s.h - 100 * k}, {60, 40}},
                 {&mid, {s.w / 2.f, s.h / 2.f}, {100, 50}}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.b->object().name());
      EXPECT_EQ(ui().controlAt(c.centre), c.b);
      // The probes sit one reference pixel inside and one outside the edge, scaled to window
      // pixels. At k = 0.8 the 60 wide half of BL ends at 48 pixels, and the probes fall at 47.2
      // and 48.8.
      EXPECT_EQ(ui().controlAt(c.centre + (c.half - Vec2(1.f)) * k), c.b);
      EXPECT_EQ(ui().controlAt(c.centre - (c.half - Vec2(1.f)) * k), c.b);
      EXPECT_EQ(ui().controlAt(c.centre + Vec2(c.half.x + 1.f, 0.f) * k), nullptr);
      EXPECT_EQ(ui().controlAt(c.centre - Vec2(0.f, c.half.y + 1.f) * k), nullptr);
    }
  }
}

TEST_F(HitTest, RotatedButtonTakesTouchesInItsTurnedShapeOnly) {
  Button& b = button("Needle", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f});
  b.object().node().setLocalEulerAngles(Vec3(0.f, 0.f, 45.f));
  ui().setScreenSize(1280, 720);
  ui().layout();
  const Vec2 c(640.f, 360.f);
  // Each component of a point 90 away from the centre along a 45 degree diagonal, about 63.6. On
  // the long axis that is within the half-length of 100; on the short axis it is beyond the
  // half-height of 50.
  const float d = 90.f * 0.70710678f;
  EXPECT_EQ(ui().controlAt(c + Vec2(d, d)), &b);     // along the turned long axis
  EXPECT_EQ(ui().controlAt(c + Vec2(-d, -d)), &b);
  // In the button's turned frame this point lies 95 * 0.707 = 67.2 along each axis, past the
  // half-height of 50, so a test against the unturned rect would wrongly accept it.
  EXPECT_EQ(ui().controlAt(c + Vec2(95.f, 0.f)), nullptr);  // inside the unturned rect only
  EXPECT_EQ(ui().controlAt(c + Vec2(d, -d)), nullptr);
}

TEST_F(HitTest, GameCodeMovesWidgetsInReferencePixels) {
  // World positions under a canvas are reference pixels from the lower-left corner.
  Button& b = button("Arrow", {0.5f, 0.5f}, {0.f, 0.f}, {20.f, 20.f});
  ui().setScreenSize(1920, 1080);
  ui().layout();
  // Moves the node, not the RectWidget's stored offset, which still says the middle of the canvas.
  // At scale 1.5 the expected window position is (170.55, 59.7).
  b.node().setPosition(Vec3(113.7f, 39.8f, 0.f));
  Vec2 at = centre(b.object());
  EXPECT_NEAR(at.x, 113.7f * 1.5f, 1e-3f);
  EXPECT_NEAR(at.y, 39.8f * 1.5f, 1e-3f);
  // The move sticks across a resize instead of snapping back to the stored offset.
  ui().setScreenSize(1280, 720);
  at = centre(b.object());
  EXPECT_NEAR(at.x, 113.7f, 1e-3f);
  EXPECT_NEAR(at.y, 39.8f, 1e-3f);
}

TEST_F(HitTest, StretchedAnchorsFollowTheCanvasEdges) {
  // With the anchors spread from 0 to 1 in x, the width is added to the anchored span: 1600 - 20 =
  // 1580 reference pixels, leaving a gap of 10 at either end. The pivot at the bottom keeps the
  // bar's 60 pixel height above the canvas edge.
  SceneObject& bar = widget("Bar", nullptr, {0.f, 0.f}, {0.f, 0.f}, {-20.f, 60.f});
  bar.getComponent<RectWidget>()->anchorMax = Vec2(1.f, 0.f);
  bar.getComponent<RectWidget>()->pivot = Vec2(0.5f, 0.f);
  Button& b = bar.addComponent<Button>();
  ui().setScreenSize(2400, 1080);  // canvas 1600 x 720 reference pixels
  ui().layout();
  // Window x is 11 or 9 reference pixels times 1.5, one to either side of the bar's edge at 10.
  EXPECT_EQ(ui().controlAt(Vec2(11.f * 1.5f, 30.f)), &b);
  EXPECT_EQ(ui().controlAt(Vec2(2400.f - 11.f * 1.5f, 30.f)), &b);
  EXPECT_EQ(ui().controlAt(Vec2(9.f * 1.5f, 30.f)), nullptr);
}

// Each case arranges two overlapping siblings and asks which control a touch in the overlap
// reaches. "none" means the touch is blocked, as opposed to passing through to the lower button.
TEST_F(HitTest, DrawOrderAndBlocking) {
  struct Case {
    const char* name;
    void (*arrange)(Button& under, SceneObject& top);
    bool topIsButton;
    const char* expect;  // "under", "top" or "none"
  };
  const Case cases[] = {
      {"later sibling wins", [](Button&, SceneObject&) {}, true, "top"},
      {"inactive top lets through", [](Button&, SceneObject& t) { t.setActive(false); }, true, "under"},
      {"disabled top control and image let through",
       [](Button&, SceneObject& t) {
         // Both have to be disabled: an enabled image blocks touches even with no control on its
         // object, as the panel case below shows.
         t.getComponent<Button>()->setEnabled(false);
         t.getComponent<Image>()->setEnabled(false);
       },
       true, "under"},
      {"non-interactable top blocks", [](Button&, SceneObject& t) { t.getComponent<Button>()->interactable = false; }, true,
       "none"},
      {"panel image on top blocks", [](Button&, SceneObject&) {}, false, "none"},
      {"image not catching touches lets through",
       [](Button&, SceneObject& t) { t.getComponent<Image>()->raycastTarget = false; }, false, "under"},
      {"non-interactable under is not pressed",
       [](Button& u, SceneObject& t) {
         t.setActive(false);
         u.interactable = false;
       },
       true, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds the scene anew, so that widgets from the case before do not lie under the probe
    // point.
    SetUp();
    Button& under = button("Under", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f});
    under.object().addComponent<Image>();
    SceneObject& top = widget("Top", nullptr, {0.5f, 0.5f}, {20.f, 0.f}, {100.f, 100.f});
    top.addComponent<Image>();
    if (c.topIsButton) top.addComponent<Button>();
    c.arrange(under, top);
    ui().layout();
    // Inside both widgets: Under spans x 540 to 740, and Top, shifted 20 to the right, spans 610
    // to 710.
    Selectable* got = ui().controlAt(Vec2(660.f, 360.f));
    // The casts give the branches one type, since a Button pointer and a Selectable pointer are
    // compared as the base class.
    Selectable* want = std::string(c.expect) == "under" ? static_cast<Selectable*>(&under)
                       : std::string(c.expect) == "top" ? top.getComponent<Selectable>()
                                                        : nullptr;
    EXPECT_EQ(got, want);
  }
}

// Painter that draws nothing and keeps the number of quads and their overall extent. The bounds
// start inverted so that the first quad sets both; `hi` takes each quad's far corner, so hi - lo
// is the full size of what was drawn.
struct Count : UiPainter {
  int quads = 0;
  Vec2 lo{1e9f}, hi{-1e9f};  // bounds of the quads' lower-left corners
  void quad(const UiQuad& q) override {
    ++quads;
    lo = glm::min(lo, q.min);
    hi = glm::max(hi, q.min + q.size);
  }
};

TEST_F(HitTest, ControlsAndImagesAddedOrRemovedLaterCount) {
  // Starts as a bare rect with neither control nor image, so it catches no touch and draws nothing
  // until the components are added.
  SceneObject& o = widget("Late", nullptr, {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});
  const Vec2 centre(640.f, 360.f);
  Count before;
  ui().draw(before);
  EXPECT_EQ(ui().controlAt(centre), nullptr);
  EXPECT_EQ(before.quads, 0);

  Button& b = o.addComponent<Button>();
  Image& img = o.addComponent<Image>();
  ui().layout();
  EXPECT_EQ(ui().controlAt(centre), &b);
  Count with;
  ui().draw(with);
  // The one quad comes from the image; the button adds none of its own.
  EXPECT_EQ(with.quads, 1);

  // Removes only the components; the object and its rect stay in the scene.
  scene->destroyImmediate(b);
  scene->destroyImmediate(img);
  ui().layout();
  EXPECT_EQ(ui().controlAt(centre), nullptr);
  Count after;
  ui().draw(after);
  EXPECT_EQ(after.quads, 0);
}

TEST_F(HitTest, ALabelRedrawsWhatChanged) {
  SceneObject& o = widget("Label", nullptr, {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 100.f});
  Text& t = o.addComponent<Text>();
  t.text = "AB";
  t.fontSize = 20.f;
  auto drawn = [&] {
    Count c;
    ui().layout();
    ui().draw(c);
    return c;
  };
  const Count first = drawn();
  // One quad for each letter, which lets the text case recognise "ABC" by a count of 3.
  ASSERT_EQ(first.quads, 2);
  struct Case {
    const char* name;
    void (*change)(Text&, RectWidget&);
    bool (*seen)(const Count& before, const Count& now);
  };
  const Case cases[] = {
      {"text", [](Text& x, RectWidget&) { x.text = "ABC"; }, [](const Count&, const Count& n) { return n.quads == 3; }},
      {"size", [](Text& x, RectWidget&) { x.fontSize = 40.f; },
       [](const Count& b, const Count& n) { return n.hi.y - n.lo.y > 1.5f * (b.hi.y - b.lo.y); }},
      {"alignment", [](Text& x, RectWidget&) { x.alignment = TextAnchor::UpperRight; },
       [](const Count& b, const Count& n) { return n.lo.x > b.lo.x + 100.f; }},
      {"rect", [](Text&, RectWidget& r) { r.position = Vec2(-100.f, 0.f); },
       [](const Count& b, const Count& n) { return n.lo.x < b.lo.x - 50.f; }},
  };
  // The changes pile up on one label: the rect case, for instance, runs with the larger font and
  // the right alignment already set. That is why `before` is drawn again for each case. The
  // thresholds are loose because the exact extents depend on the font's glyphs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Count before = drawn();
    c.change(t, *o.getComponent<RectWidget>());
    EXPECT_TRUE(c.seen(before, drawn()));
  }
}

TEST_F(HitTest, LabelsAndIconsInsideAButtonPressTheButton) {
  Button& b = button("Horn", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f});
  // The icon's image catches the touch but has no control, so the press goes to the button it is a
  // child of. Its centre is 30 in from the button's left edge at x = 540.
  SceneObject& icon = widget("Icon", &b.object(), {0.f, 0.5f}, {30.f, 0.f}, {40.f, 40.f});
  icon.addComponent<Image>();
  SceneObject& label = widget("Label", &b.object(), {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 100.f});
  label.addComponent<Text>().text = "Korna";
  ui().layout();
  EXPECT_EQ(ui().controlAt(Vec2(540.f + 30.f, 360.f)), &b);  // on the icon
  EXPECT_EQ(ui().controlAt(Vec2(640.f, 360.f)), &b);
  // The label spans x 490 to 790 but the button ends at 740, so 770 is on the label alone.
  EXPECT_EQ(ui().controlAt(Vec2(640.f + 130.f, 360.f)), nullptr);  // label overhang catches nothing
}

}  // namespace
}  // namespace og::test
