// The whole path as the game runs it: a scene file wires buttons to operations, and the frame's
// input (touches, the mouse, replay control events) reaches them through the scene's frame.

#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include <functional>

#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

/// Holds a flag between press and release and counts the frame steps that see it set.
struct Winch : Component {
  bool held = false;
  int steps = 0;
  void kaldir() { held = true; }
  void kaldirdur() { held = false; }
  void update() override { steps += held ? 1 : 0; }
};

constexpr const char* kScene = R"({
  "objects": [
    {"name": "Winch", "components": [{"type": "Winch"}]},
    {"name": "Probe", "components": [{"type": "Probe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "HookUp", "components": [
        {"type": "RectWidget", "anchorMin": [1, 0], "anchorMax": [1, 0], "position": [-100, 100], "size": [120, 120]},
        {"type": "Image", "color": [1, 1, 1, 0.8]},
        {"type": "Button",
         "onPress": [{"target": "/Winch", "op": "kaldir"}, {"target": "/Probe", "op": "record", "arg": "up"}],
         "onRelease": [{"target": "/Winch", "type": "Winch", "op": "kaldirdur"}]}]},
      {"name": "Horn", "components": [
        {"type": "RectWidget", "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [100, 100], "size": [120, 120]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "/Probe", "op": "record", "arg": "horn"}]}]},
      {"name": "Lights", "components": [
        {"type": "RectWidget", "anchorMin": [0, 1], "anchorMax": [0, 1], "position": [100, -100], "size": [120, 120]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": false, "onValueChanged": [{"target": "/Probe", "op": "onBool"}]}]},
      {"name": "Quality", "components": [
        {"type": "RectWidget", "anchorMin": [1, 1], "anchorMax": [1, 1], "position": [-200, -100], "size": [160, 40]},
        {"type": "Image"},
        {"type": "Dropdown", "options": ["Low", "High"], "onValueChanged": [{"target": "/Probe", "op": "onInt"}]}]}
    ]}
  ]
})";

class SceneInput : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    registry->add<Winch>("Winch").op("kaldir", &Winch::kaldir).op("kaldirdur", &Winch::kaldirdur);
    scene = std::make_unique<Scene>(engine, "level");
    ContentLibrary content(".", *registry);
    Result<Json> doc = parseJsonText(kScene, "level.json");
    ASSERT_TRUE(doc) << doc.error();
    std::vector<std::string> errors;
    ASSERT_TRUE(content.loadDocument(*scene, *doc, "level.json", errors)) << (errors.empty() ? "" : errors[0]);
    winch = scene->find("Winch")->getComponent<Winch>();
    probe = scene->find("Probe")->getComponent<Probe>();
    ui().setScreenSize(2400, 1080);
    hookUp = centre(*scene->find("HookUp"));
    horn = centre(*scene->find("Horn"));
    lights = centre(*scene->find("Lights"));
    quality = centre(*scene->find("Quality"));
  }
  void run(FrameInput f) {
    rig.input.applyFrame(f, 0.02f);
    scene->runFrame(0.02f);
  }
  static FrameInput touch(int id, TouchPhase phase, Vec2 at) {
    FrameInput f;
    f.touches.push_back({id, phase, at});
    return f;
  }
  Winch* winch = nullptr;
  Vec2 hookUp{0.f}, horn{0.f}, lights{0.f}, quality{0.f};
};

TEST_F(SceneInput, HeldTouchRunsTheHeldOperationOncePerFrame) {
  run(touch(5, TouchPhase::Began, hookUp));
  EXPECT_TRUE(winch->held);
  for (int i = 0; i < 9; ++i) run({});  // the finger rests
  run(touch(5, TouchPhase::Ended, hookUp));
  run({});
  EXPECT_FALSE(winch->held);
  EXPECT_EQ(winch->steps, 10);  // pressed in frame 1, released in frame 11
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"up"}));
}

TEST_F(SceneInput, MouseAndTouchAndReplayEventsTogether) {
  FrameInput f = touch(0, TouchPhase::Began, hookUp);
  f.mousePosition = horn;
  f.keys.push_back({KeyCode::Mouse0, true});
  run(f);
  FrameInput g;
  g.keys.push_back({KeyCode::Mouse0, false});
  g.controls.push_back({ControlEvent::Click, "/Canvas/Horn"});
  run(g);
  EXPECT_TRUE(winch->held);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"up", "horn", "horn"}));
  run(touch(0, TouchPhase::Canceled, hookUp));
  EXPECT_FALSE(winch->held);
}

// A quick mouse click, a touchpad's tap-to-click or a fast tap: down and up reach the game in the
// same frame, and the control acts as if the press had lasted a frame.
TEST_F(SceneInput, PressAndReleaseInsideOneFrameIsAClick) {
  auto mouseClick = [](Vec2 at) {
    FrameInput f;
    f.mousePosition = at;
    f.keys = {{KeyCode::Mouse0, true}, {KeyCode::Mouse0, false}};
    return f;
  };
  auto tap = [](Vec2 at) {
    FrameInput f;
    f.touches = {{3, TouchPhase::Began, at}, {3, TouchPhase::Ended, at}};
    return f;
  };
  struct Case {
    const char* name;
    std::function<FrameInput(Vec2)> quick;
  };
  for (const Case& c : {Case{"mouse", mouseClick}, Case{"touch", tap}}) {
    SCOPED_TRACE(c.name);
    probe->calls.clear();
    run(c.quick(horn));
    run({});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"horn"})) << "button";

    probe->calls.clear();
    auto* toggle = scene->find("Lights")->getComponent<Toggle>();
    const bool wasOn = toggle->isOn;
    run(c.quick(lights));
    run({});
    EXPECT_EQ(toggle->isOn, !wasOn) << "toggle";

    auto* list = scene->find("Quality")->getComponent<Dropdown>();
    list->value = 0;
    run(c.quick(quality));
    EXPECT_TRUE(list->isOpen()) << "drop-down opens";
    // The list hangs under the control, one row per option: the second option is two rows down.
    run(c.quick(quality - Vec2(0.f, 2 * 40.f * ui().screenHeight() / 720.f)));
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(list->value, 1) << "drop-down picks";
    EXPECT_EQ(ui().heldPointers(), 0u) << "nothing stays held";
  }
}

}  // namespace
}  // namespace og::test
