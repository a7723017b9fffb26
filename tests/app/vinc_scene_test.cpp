#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/register_all.h"
#include "missions/parking_manager.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// The crane family's scene as shipped, played on real physics.
struct VincScene : test::SceneRig {
  std::unique_ptr<ContentLibrary> content;

  explicit VincScene(int level) : SceneRig("vinc") {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    const char* root = std::getenv("OUTRIGGER_CONTENT");
    content = std::make_unique<ContentLibrary>(root ? root : "content", registry);
    engine.instantiator = content.get();
    prefs->setInt("TruckLevelIDvinc", level);
    load(*content, "vinc");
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
  truck->node().setPosition(Vec3(zone.x, truck->node().position().y, zone.z));
  if (auto* rb = truck->getComponent<RigidBody>()) rb->setVelocity(Vec3(0.f));
  v.frames(30);
  EXPECT_TRUE(manager->t0 && manager->t1 && manager->t2 && manager->t3) << manager->t0 << manager->t1 << manager->t2 << manager->t3;
  EXPECT_TRUE(manager->tFront && manager->tBack) << manager->tFront << manager->tBack;
  v.frames(250);
  EXPECT_TRUE(manager->completed());
  EXPECT_EQ(v.prefs->getInt("Starvinc0"), 3);
  EXPECT_EQ(v.prefs->getInt("TotalPassed"), 1);
  EXPECT_TRUE(v.scene->findPath("/Canvas/FinishMenu")->activeSelf());
}

// The crane panel stays off the screen until the crane's engine runs: every picture and line of
// it, the dial face and the indicator tracks too, and shows with the engine.
TEST(VincScene, CranePanelShowsOnlyWithTheCraneEngine) {
  VincScene v(0);
  ASSERT_TRUE(v.scene);
  v.frames(5);
  SceneObject* panel = v.scene->findPath("/Canvas/CranePanel");
  ASSERT_NE(panel, nullptr);
  const auto drawn = [&](const char* part) {
    SceneObject* o = v.scene->findPath(std::string("/Canvas/CranePanel/") + part);
    const Component* c = o ? static_cast<const Component*>(o->getComponent<Image>()) : nullptr;
    if (!c && o) c = o->getComponent<Text>();
    return c && c->enabled() && o->activeInHierarchy();
  };
  for (const char* part : {"Back", "SlewFace", "Needle", "TeleTrack", "TeleIndicator", "BoomTrack", "BoomIndicator", "RotText"})
    EXPECT_FALSE(drawn(part)) << part << " before the engine starts";
  v.scene->system<UiSystem>().handle({}, {{ControlEventSample::Kind::Click, "/Canvas/StartCrane"}});
  v.frames(2);
  for (const char* part : {"Back", "SlewFace", "Needle", "TeleTrack", "TeleIndicator", "BoomTrack", "BoomIndicator", "RotText"})
    EXPECT_TRUE(drawn(part)) << part << " with the engine running";
}

// Where a world point lands in the main camera's picture: inside when every clip coordinate is in
// range and the point lies in front.
bool inView(const Camera& cam, Vec3 world) {
  const Vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * Vec4(world, 1.f);
  if (clip.w <= 0.f) return false;
  const Vec3 ndc = Vec3(clip) / clip.w;
  return std::abs(ndc.x) <= 1.f && std::abs(ndc.y) <= 1.f && ndc.z >= -1.f && ndc.z <= 1.f;
}

// Every level opens on the player's truck with its goal named on a card and in the HUD, and no
// other vehicle standing between the camera and the truck.
TEST(VincScene, EachLevelStartsOnTheTruckWithItsGoalOnScreen) {
  const char* objectives[4] = {"Park in the marked bay", "Set the load down in the marked zone",
                               "Rocks in the zone: 0 / 3", "Checkpoint 1 / 3"};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    VincScene v(level);
    ASSERT_TRUE(v.scene);
    v.frames(10);
    SceneObject* card = v.scene->findPath("/Canvas/Goal/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(v.scene->findPath("/Canvas/Goal/Card/Text")->getComponent<Text>()->text.empty());
    EXPECT_EQ(v.scene->findPath("/Canvas/Goal/Objective")->getComponent<Text>()->text, objectives[level]);
    SceneObject* camObj = v.scene->findWithTag("MainCamera");
    ASSERT_NE(camObj, nullptr);
    const Camera* cam = camObj->getComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(inView(*cam, v.scene->find("/CraneTruck")->node().position()));
    // The tow truck's whole body, corner by corner, stays out of the picture.
    const Vec3 tow = v.scene->find("/TowTruck")->node().position();
    for (float dx : {-1.5f, 1.5f})
      for (float dz : {-4.f, 4.f})
        for (float dy : {0.f, 2.5f}) EXPECT_FALSE(inView(*cam, tow + Vec3(dx, dy, dz))) << dx << " " << dy << " " << dz;
    v.frames(300);  // six seconds: the card has faded
    EXPECT_FALSE(card->activeSelf());
  }
}

// The timed run's bay opens only once every gate is driven through.
TEST(VincScene, CheckpointLevelBayIsClosedUntilTheRouteIsDriven) {
  VincScene v(3);
  ASSERT_TRUE(v.scene);
  v.frames(5);
  SceneObject* bay = v.scene->findPath("/Levels/Level3/ParkZone");
  ASSERT_NE(bay, nullptr);
  EXPECT_FALSE(bay->activeSelf());
  SceneObject* truck = v.scene->find("/CraneTruck");
  const Vec3 at = bay->node().position();
  truck->node().setPosition(Vec3(at.x, truck->node().position().y, at.z));
  if (auto* rb = truck->getComponent<RigidBody>()) rb->setVelocity(Vec3(0.f));
  v.frames(300);
  auto* manager = v.scene->find("/Levels/Level3/Manager")->getComponent<ParkingManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->completed()) << "parked in the bay without driving the route";
  EXPECT_EQ(v.prefs->getInt("Starvinc3"), 0);
}

}  // namespace
}  // namespace og
