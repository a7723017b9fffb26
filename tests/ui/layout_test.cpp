// The interface is laid out again only when something that places widgets changed; what moves
// every frame (a needle, a gauge, a label) still shows without a full layout.

#include <functional>
#include <string>

#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace og::test {
namespace {

// Writes the quads as text in draw order, so comparing two strings compares position, size,
// rotation, alpha and stacking at once. Of the colour only alpha is kept: a change of red, green
// or blue alone would not show.
struct Recorder : UiPainter {
  std::string quads;
  void quad(const UiQuad& q) override {
    quads += std::to_string(q.min.x) + "," + std::to_string(q.min.y) + " " + std::to_string(q.size.x) + "x" +
             std::to_string(q.size.y) + " r" + std::to_string(q.rotationDeg) + " a" + std::to_string(q.colour.a) + ";";
  }
};

class LayoutTest : public UiFixture {
 protected:
  // A panel off the centre holding a child, a label and a hidden badge, on a canvas of its own.
  struct Hud {
    SceneObject* root;
    Canvas* canvas;
    SceneObject* panel;
    SceneObject* child;
    SceneObject* hidden;
    Text* label;
  };
  Hud makeHud() {
    Hud h{};
    h.root = &scene->createObject("Hud");
    h.canvas = &h.root->addComponent<Canvas>();
    h.panel = &widget("Panel", h.root, {0.5f, 0.5f}, {200.f, 100.f}, {300.f, 200.f});
    h.panel->addComponent<Image>();
    h.child = &widget("Child", h.panel, {0.5f, 0.5f}, {20.f, 10.f}, {60.f, 40.f});
    h.child->addComponent<Image>();
    h.hidden = &widget("Badge", h.panel, {0.f, 1.f}, {10.f, -10.f}, {20.f, 20.f});
    h.hidden->addComponent<Image>();
    // Hidden from the start, so that the "object shown" case has something to reveal.
    h.hidden->setActive(false);
    SceneObject& l = widget("Label", h.panel, {0.5f, 0.f}, {0.f, 20.f}, {200.f, 30.f});
    h.label = &l.addComponent<Text>();
    h.label->text = "12";
    h.label->fontSize = 20.f;
    return h;
  }
  // Draws without asking for a layout first. Any rise in the layout count is therefore the draw's
  // own decision, which is what the table test measures.
  std::string drawn() {
    Recorder r;
    ui().draw(r);
    return r.quads;
  }
};

TEST_F(LayoutTest, OnlyChangesThatPlaceWidgetsLayOutAgainAndEveryChangeShows) {
  auto rect = [](SceneObject* o) { return o->getComponent<RectWidget>(); };
  struct Case {
    const char* name;
    std::function<void(Hud&)> change;
    // Whether the next draw has to lay out again, and below it whether the drawn quads differ. The
    // two are separate because a turned needle shows without a layout.
    bool relayout;
    bool shows;
  } cases[] = {
      {"nothing", [](Hud&) {}, false, false},
      {"screen size", [&](Hud&) { ui().setScreenSize(1920, 1080); }, true, true},
      {"anchors", [&](Hud& h) { rect(h.child)->anchorMin = rect(h.child)->anchorMax = Vec2(0.f); }, true, true},
      {"position", [&](Hud& h) { rect(h.panel)->position.x += 15.f; }, true, true},
      {"size", [&](Hud& h) { rect(h.panel)->size.y = 260.f; }, true, true},
      {"pivot", [&](Hud& h) { rect(h.child)->pivot = Vec2(0.f); }, true, true},
      {"object hidden", [](Hud& h) { h.child->setActive(false); }, true, true},
      {"object shown", [](Hud& h) { h.hidden->setActive(true); }, true, true},
      {"parent changed", [](Hud& h) { h.child->node().setParent(&h.root->node(), false); }, true, true},
      {"widget added",
       [&](Hud& h) { widget("New", h.panel, {1.f, 1.f}, {-20.f, -20.f}, {30.f, 30.f}).addComponent<Image>(); },
       true, true},
      {"widget removed", [&](Hud& h) { scene->destroyImmediate(*h.child); }, true, true},
      {"canvas disabled", [](Hud& h) { h.canvas->setEnabled(false); }, true, true},
      {"canvas order", [](Hud& h) { h.canvas->sortingOrder = 2; }, true, true},
      // Moving every frame: shown, but nothing else is placed anew.
      {"needle turned", [](Hud& h) { h.child->node().setLocalEulerAngles(Vec3(0.f, 0.f, 30.f)); }, false, true},
      {"indicator slid", [](Hud& h) { h.child->node().setPosition(Vec3(400.f, 300.f, 0.f)); }, false, true},
      {"gauge filled", [](Hud& h) { h.child->getComponent<Image>()->fillAmount = 0.5f; }, false, true},
      {"label text", [](Hud& h) { h.label->text = "134"; }, false, true},
  };
  // A second canvas under the first: reordering the two shows in what is drawn on top.
  SceneObject& under = scene->createObject("Under");
  // Order 1 lets the "canvas order" case lift the Hud above this canvas by setting 2. The cover
  // has the same rect as the Hud's panel, so the two really overlap.
  under.addComponent<Canvas>().sortingOrder = 1;
  widget("Cover", &under, {0.5f, 0.5f}, {200.f, 100.f}, {300.f, 200.f}).addComponent<Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the "screen size" case, which leaves the window at 1920 x 1080 for whatever runs
    // next.
    ui().setScreenSize(1280, 720);
    Hud h = makeHud();
    const std::string before = drawn();
    EXPECT_EQ(drawn(), before) << "a frame without change draws the same";
    // Read after two draws, so the layout caused by building the Hud is already counted and only
    // the change under test can raise it.
    const uint64_t layouts = ui().layoutCount();
    c.change(h);
    const std::string after = drawn();
    EXPECT_EQ(ui().layoutCount() > layouts, c.relayout);
    EXPECT_EQ(after != before, c.shows);
    // What a full layout would place is what was drawn.
    ui().layout();
    // Guards the cases that skip the layout: if the shortcut had drawn a widget anywhere but where
    // a full layout puts it, the two strings would differ.
    EXPECT_EQ(drawn(), after);
    // Takes the changed Hud out, so the next case builds its own; the canvas under it stays for
    // the whole table.
    scene->destroyImmediate(*h.root);
  }
}

TEST_F(LayoutTest, ATouchOnAWidgetThatMovedLandsWhereItIsDrawn) {
  Button& b = button("Slider", {0.5f, 0.5f}, {0.f, 0.f}, {40.f, 40.f});
  ui().setScreenSize(1280, 720);
  Recorder r;
  ui().draw(r);
  // Moves the button from the middle, (640, 360), after the last draw. No draw or explicit layout
  // follows before the touch, so finding the button at (100, 100) shows that input handling picks
  // up the move by itself.
  b.node().setPosition(Vec3(100.f, 100.f, 0.f));
  frame({down(1, {100.f, 100.f})});
  frame({up(1, {100.f, 100.f})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Slider.press", "Slider.release", "Slider.click"}));
}

}  // namespace
}  // namespace og::test
