// The shipped scenes with vehicles keep them on the site: driven flat out at the edge in every
// direction, each vehicle stops at the boundary, on the ground, without the safety net.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/register_all.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "vehicles/common/fall_recovery.h"
#include "vehicles/tow_truck/car_controller_truck.h"
#include "vehicles/truck_crane/car_controller_crane.h"

namespace og::test {
namespace {

// A shipped scene loaded with the real components, plus the input that drives it. The engine keeps
// plain pointers to content, prefs and input, so these must outlive the scene; it is declared last
// and therefore destroyed first.
struct Site {
  Engine engine;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<PrefStore> prefs;
  Input input;
  std::unique_ptr<Scene> scene;

  explicit Site(const std::string& name) {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(std::getenv("OUTRIGGER_CONTENT"), registry);
    engine.instantiator = content.get();
    prefs = PrefStore::inMemory(engine.log);
    engine.prefs = prefs.get();
    engine.input = &input;
    engine.setActiveSceneName(name);
    std::vector<std::string> errors;
    scene = content->loadScene(engine, name, errors);
    // Load errors are recorded without stopping, so the caller must still check that scene is not
    // null.
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }
  void drive(int frames) {
    for (int i = 0; i < frames; ++i) {
      FrameInput f;
      f.axes = {{AnalogAxis::Vertical, 1.f}};
      // The throttle is applied afresh before each frame, so it stays at full for the whole drive.
      input.applyFrame(f, 0.02f);
      scene->runFrame(0.02f);
    }
  }
};

// The vehicle `which` of the scene: its root object and its controller, switched on.
SceneObject* startVehicle(Site& s, bool crane) {
  // The two controllers are different types, so both are cast to Component for the conditional to
  // have one type; a null result stays null.
  Component* c = crane ? static_cast<Component*>(s.scene->findFirst<CarControllerCrane>())
                       : static_cast<Component*>(s.scene->findFirst<CarControllerTruck>());
  if (!c) return nullptr;
  c->setEnabled(true);
  return &c->object();
}

TEST(SiteBoundary, VehiclesDrivenAtTheEdgeStayOnTheSite) {
  const Vec3 ways[] = {{1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}};
  // Two scenes, two vehicles and four directions make 16 runs, each on a newly loaded site so that
  // no run inherits another's state.
  for (const char* sceneName : {"yard", "vinc"})
    for (bool crane : {true, false})
      for (const Vec3& way : ways) {
        SCOPED_TRACE(std::string(sceneName) + (crane ? " crane truck " : " tow truck ") + std::to_string(way.x) + "," +
                     std::to_string(way.z));
        Site s(sceneName);
        ASSERT_TRUE(s.scene);
        s.scene->runFrame(0.02f);
        SceneObject* v = startVehicle(s, crane);
        ASSERT_NE(v, nullptr);
        // Starts 100 m out and facing outward, which leaves less than 17 m to the limit checked
        // below, with a small drop onto the wheels.
        v->node().setPositionAndRotation(way * 100.f + Vec3(0.f, 1.2f, 0.f), LookRotation(way));
        s.drive(750);  // 15 s flat out
        const Vec3 p = v->node().position();
        // The larger of the two distances is tested, so the limit is a square around the origin.
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 117.f) << "inside the boundary";
        EXPECT_GT(p.y, -0.5f) << "on the ground";
        // An up.y of 0.7 is a tilt of about 45 degrees: leaning against the boundary passes, lying
        // on a side does not.
        EXPECT_GT(v->node().up().y, 0.7f) << "on its wheels";
        const FallRecovery* net = v->getComponent<FallRecovery>();
        ASSERT_NE(net, nullptr) << "every vehicle carries the safety net";
        EXPECT_EQ(net->recoveries(), 0) << "the boundary held, not the net";
      }
}

}  // namespace
}  // namespace og::test
