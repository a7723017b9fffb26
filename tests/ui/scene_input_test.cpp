// The whole path as the game runs it: a scene file wires buttons to operations, and the frame's
// input (touches, the mouse, replay control events) reaches them through the scene's frame.

#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "ui_fixture.h"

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
        {"type": "Button", "onClick": [{"target": "/Probe", "op": "record", "arg": "horn"}]}]}
    ]}
  ]
})";

class SceneInput : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    registry->add<Winch>("Winch").op("kaldir", &Winch::kaldir).op("kaldirdur", &Winch::kaldirdur);
    engine.input = &input;
    scene = std::make_unique<Scene>(engine, "level");
    ContentLibrary content(".", *registry);
    std::string error;
    Json doc = parseJsonText(kScene, "level.json", error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> errors;
    ASSERT_TRUE(content.loadDocument(*scene, doc, "level.json", errors)) << (errors.empty() ? "" : errors[0]);
    winch = scene->find("Winch")->getComponent<Winch>();
    probe = scene->find("Probe")->getComponent<Probe>();
    ui().setScreenSize(2400, 1080);
    hookUp = centre(*scene->find("HookUp"));
    horn = centre(*scene->find("Horn"));
  }
  void run(FrameInput f) {
    input.applyFrame(f, 0.02f);
    scene->runFrame(0.02f);
  }
  static FrameInput touch(int id, TouchPhase phase, Vec2 at) {
    FrameInput f;
    f.touches.push_back({id, phase, at});
    return f;
  }
  Input input;
  Winch* winch = nullptr;
  Vec2 hookUp{0.f}, horn{0.f};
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

}  // namespace
}  // namespace og::test
