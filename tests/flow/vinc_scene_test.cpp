/*
 * Loads the vinc scene with all components registered and an in-memory store, and checks that a
 * truck put down in the parking zone finishes level 0. The fixture joins registry, content, store
 * and input to the engine, stores the level and then loads the scene. The test moves the truck,
 * gives the triggers and the manager a fixed number of frames, and reads the flags, the stored
 * results and the finish menu.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/register_all.h"
#include "flow/parking_manager.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"

namespace og::flow {
namespace {

// The crane family's scene as shipped, played on real physics.
struct VincScene {
  Engine engine;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<PrefStore> prefs;
  Input input;
  // Declared last so that it is destroyed first, while the engine, store and input it runs on
  // still exist.
  std::unique_ptr<Scene> scene;

  explicit VincScene(int level) {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    const char* root = std::getenv("OUTRIGGER_CONTENT");
    content = std::make_unique<ContentLibrary>(root ? root : "content", registry);
    engine.instantiator = content.get();
    prefs = PrefStore::inMemory(engine.log);
    engine.prefs = prefs.get();
    engine.input = &input;
    // Stored before the load, so the scene already finds its level when it starts.
    prefs->setInt("TruckLevelIDvinc", level);
    engine.setActiveSceneName("vinc");
    std::vector<std::string> errors;
    scene = content->loadScene(engine, "vinc", errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene->runFrame(0.02f);
  }
};

TEST(VincScene, TruckStandingInTheZoneCompletesTheParkingLevel) {
  VincScene v(0);
  ASSERT_TRUE(v.scene);
  v.frames(5);
  SceneObject* truck = v.scene->find("/CraneTruck");
  ASSERT_NE(truck, nullptr);
  auto* manager = v.scene->find("/Levels/Level0/Manager")->getComponent<ParkingManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->parkedNow());

  // Set the truck down in the marked zone; the corner, front and back triggers take it from there.
  Vec3 zone = v.scene->find("/Levels/Level0/ParkZone")->node().position();
  // Keeps the truck's own height; the zone gives x and z.
  truck->node().setPosition(Vec3(zone.x, truck->node().position().y, zone.z));
  if (auto* rb = truck->getComponent<RigidBody>()) rb->setVelocity(Vec3(0.f));
  v.frames(30);
  EXPECT_TRUE(manager->t0 && manager->t1 && manager->t2 && manager->t3) << manager->t0 << manager->t1 << manager->t2 << manager->t3;
  EXPECT_TRUE(manager->tFront && manager->tBack) << manager->tFront << manager->tBack;
  // 250 frames of 0.02 s are 5 s of standing still.
  v.frames(250);
  EXPECT_TRUE(manager->completed());
  EXPECT_EQ(v.prefs->getInt("Starvinc0"), 3);
  EXPECT_EQ(v.prefs->getInt("TotalPassed"), 1);
  EXPECT_TRUE(v.scene->findPath("/Canvas/FinishMenu")->activeSelf());
}

}  // namespace
}  // namespace og::flow
