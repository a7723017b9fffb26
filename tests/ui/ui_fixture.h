#pragma once
// A scene with one canvas, a component registry and a probe whose operations record each call,
// so tests can wire controls to operations the way content does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_widget.h"
#include "platform/ui/register.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_rig.h"

namespace og::test {

/// Records every operation call it gets, in order.
struct Probe : Component {
  std::vector<std::string> calls;
  void record(std::string what) { calls.push_back(std::move(what)); }
  void onBool(bool v) { calls.push_back(v ? "bool:true" : "bool:false"); }
  void onInt(int v) { calls.push_back("int:" + std::to_string(v)); }
  void onFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
  void ping() { calls.push_back("ping"); }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registry = &engine.services.set(std::make_unique<Registry>());
    registerUiComponents(*registry);
    registry->add<Probe>("Probe")
        .op("record", &Probe::record)
        .op("onBool", &Probe::onBool)
        .op("onInt", &Probe::onInt)
        .op("onFloat", &Probe::onFloat)
        .op("ping", &Probe::ping);
    scene = std::make_unique<Scene>(engine, "ui");
    probeObject = &scene->createObject("Probe");
    probe = &probeObject->addComponent<Probe>();
    canvasObject = &scene->createObject("Canvas");
    canvas = &canvasObject->addComponent<Canvas>();
  }

  UiSystem& ui() { return scene->system<UiSystem>(); }

  /// A call of the probe's `op` with `arg`.
  OperationCall call(const std::string& op, Json arg = Json()) {
    OperationCall c;
    c.target = Ref<SceneObject>(probeObject);
    c.type = "Probe";
    c.op = op;
    c.arg = std::move(arg);
    return c;
  }

  /// An object with a rect: anchored at `anchor` of its parent, offset by `pos`, `size` big.
  SceneObject& widget(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject& o = scene->createObject(name, parent ? parent : canvasObject);
    auto& rw = o.addComponent<RectWidget>();
    rw.anchorMin = rw.anchorMax = anchor;
    rw.position = pos;
    rw.size = size;
    return o;
  }

  /// A button recording "<name>.press", "<name>.release" and "<name>.click".
  Button& button(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    auto& b = widget(name, parent, anchor, pos, size).addComponent<Button>();
    b.onPress = {call("record", name + ".press")};
    b.onRelease = {call("record", name + ".release")};
    b.onClick = {call("record", name + ".click")};
    return b;
  }

  /// One frame of fingers and control events.
  void frame(std::vector<PointerSample> pointers, std::vector<ControlEventSample> events = {}) {
    ui().handle(pointers, events);
  }
  static PointerSample down(int id, Vec2 p) { return {id, p, PointerSample::Phase::Down}; }
  static PointerSample held(int id, Vec2 p) { return {id, p, PointerSample::Phase::Held}; }
  static PointerSample up(int id, Vec2 p) { return {id, p, PointerSample::Phase::Up}; }

  /// Window-pixel centre of an object's rect after layout.
  Vec2 centre(const SceneObject& o) {
    ui().layout();
    Vec2 c(-1.f);
    EXPECT_TRUE(ui().screenCentre(o, c)) << o.name() << " is not laid out";
    return c;
  }

  SceneRig rig;
  Engine& engine = rig.engine;
  Registry* registry = nullptr;
  std::unique_ptr<Scene>& scene = rig.scene;
  SceneObject* probeObject = nullptr;
  Probe* probe = nullptr;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace og::test
