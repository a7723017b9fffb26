// The machines on the kit's drive train can be driven by their on-screen buttons alone, as a
// player on a phone does: drive, steer, brake and reverse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/register_all.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// Plays shipped levels by sending press, release and click events for named canvas buttons to the
// UI system, then judges the machine by how its position and heading changed. The constructor
// registers the components and sets the content library as the engine's instantiator before it
// loads the scene. Each machine gets a fresh Level, but the steps within one run share it, so each
// step starts where the last one left the machine.
struct Level : test::SceneRig {
  std::unique_ptr<ContentLibrary> content;
  explicit Level(const std::string& name) : SceneRig(name) {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    const char* root = std::getenv("OUTRIGGER_CONTENT");
    content = std::make_unique<ContentLibrary>(root ? root : "content", registry);
    engine.instantiator = content.get();
    load(*content, name);
  }
  // Sends one press, runs n frames with the button down, then releases it and runs one frame more,
  // so the release has had a frame to act before the caller measures. A hold of 100 thus advances
  // 101 frames.
  void hold(const std::string& button, int n) {
    using Kind = ControlEventSample::Kind;
    scene->system<UiSystem>().handle({}, {{Kind::Press, button}});
    frames(n);
    scene->system<UiSystem>().handle({}, {{Kind::Release, button}});
    frame();
  }
};

TEST(TouchDrive, DriveTrainMachinesDriveByTheirButtons) {
  struct Case {
    const char* scene;
    const char* machine;
  };
  for (const Case c : {Case{"dozer", "/Backhoe"}, Case{"forklift", "/Forklift"}}) {
    SCOPED_TRACE(c.scene);
    Level l(c.scene);
    ASSERT_TRUE(l.scene);
    l.frames(20);
    SceneObject* m = l.scene->findPath(c.machine);
    ASSERT_NE(m, nullptr);
    const Vec3 start = m->node().position();
    const Vec3 ahead = m->node().forward();

    l.hold("/Canvas/Gas", 100);
    const Vec3 driven = m->node().position();
    // Projecting the movement on the starting heading counts only progress straight ahead;
    // sideways drift adds nothing.
    EXPECT_GT(glm::dot(driven - start, ahead), 2.f) << "Drive moves it forward";

    l.hold("/Canvas/Brake", 100);
    const RigidBody* body = m->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(glm::length(body->velocity()), 0.5f) << "Brake stops it";

    const Vec3 before = m->node().forward();
    // hold() works one button, so the steering press and release are sent around it, keeping both
    // buttons down for the 80 frames.
    l.scene->system<UiSystem>().handle({}, {{ControlEventSample::Kind::Press, "/Canvas/SteerLeft"}});
    l.hold("/Canvas/Gas", 80);
    l.scene->system<UiSystem>().handle({}, {{ControlEventSample::Kind::Release, "/Canvas/SteerLeft"}});
    // Both headings are unit vectors, so a difference of 0.05 is a turn of about 3 degrees, to
    // either side.
    EXPECT_GT(glm::length(m->node().forward() - before), 0.05f) << "Steer turns it";

    l.hold("/Canvas/Brake", 100);
    const Vec3 stood = m->node().position();
    l.hold("/Canvas/Reverse", 100);
    EXPECT_LT(glm::dot(m->node().position() - stood, m->node().forward()), -1.f) << "Reverse backs it";
  }
}

// The trucks drive by the axes; their on-screen pedals stand in for the arrow keys.
TEST(TouchDrive, TrucksDriveByTheirPedals) {
  struct Case {
    const char* scene;
    const char* engine;
    const char* truck;
  };
  for (const Case c : {Case{"traktor", "/Canvas/StartTruck", "/TowTruck"}, Case{"vinc", "/Canvas/StartCrane", "/CraneTruck"}}) {
    SCOPED_TRACE(c.scene);
    Level l(c.scene);
    ASSERT_TRUE(l.scene);
    l.frames(5);
    l.scene->system<UiSystem>().handle({}, {{ControlEventSample::Kind::Click, c.engine}});
    l.frames(40);
    SceneObject* t = l.scene->findPath(c.truck);
    ASSERT_NE(t, nullptr);
    const Vec3 start = t->node().position();
    const Vec3 ahead = t->node().forward();
    l.hold("/Canvas/Gas", 150);
    EXPECT_GT(glm::dot(t->node().position() - start, ahead), 3.f) << "Drive moves it forward";

    const Vec3 before = t->node().forward();
    l.scene->system<UiSystem>().handle({}, {{ControlEventSample::Kind::Press, "/Canvas/SteerLeft"}});
    l.hold("/Canvas/Gas", 80);
    l.scene->system<UiSystem>().handle({}, {{ControlEventSample::Kind::Release, "/Canvas/SteerLeft"}});
    // A heading of (0, 0, 1) turned towards -x, to (-0.1, 0, 0.995), gives a cross product with y
    // = -0.1, so left is negative and a right turn fails.
    EXPECT_LT(glm::cross(before, t->node().forward()).y, -0.05f) << "Steer < turns it left";

    l.frames(150);
    const Vec3 stood = t->node().position();
    l.hold("/Canvas/Reverse", 150);
    EXPECT_LT(glm::dot(t->node().position() - stood, t->node().forward()), -1.f) << "Reverse backs it";
  }
}

}  // namespace
}  // namespace og
