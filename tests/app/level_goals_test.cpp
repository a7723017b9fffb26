// Every level of every family opens with a HUD objective that names what that level asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/register_all.h"
#include "missions/collision_item.h"
#include "platform/app/headless.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "tests/support/scene_rig.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

struct FamilyScene : test::SceneRig {
  std::unique_ptr<ContentLibrary> content;

  // The scene picks its level from a stored number, so `levelKey` must be written before load().
  // The components also have to be registered first, because the library builds the scene's
  // objects through that registry. `engine.instantiator` gets a bare pointer, and `content` keeps
  // the ownership.
  FamilyScene(const std::string& scene, const std::string& levelKey, int level) : SceneRig(scene) {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    const char* root = std::getenv("OUTRIGGER_CONTENT");
    content = std::make_unique<ContentLibrary>(root ? root : "content", registry);
    engine.instantiator = content.get();
    prefs->setInt(levelKey, level);
    load(*content, scene);
  }
};

TEST(LevelGoals, TheObjectiveLineNamesWhatTheLevelAsksFor) {
  struct Case {
    const char* scene;
    const char* levelKey;
    int level;
    const char* objective;
  };
  // The tractor parks truck and trailer together in a zone, not the truck in a bay; the dozer's
  // skip takes a sand bag, not rocks.
  const Case cases[] = {
      {"traktor", "TruckLevelIDTraktor", 0, "Park truck and trailer in the marked zone"},
      {"traktor", "TruckLevelIDTraktor", 1, "Checkpoint 1 / 3"},
      {"traktor", "TruckLevelIDTraktor", 2, "Park truck and trailer in the marked zone"},
      {"traktor", "TruckLevelIDTraktor", 3, "Park truck and trailer in the marked zone"},
      {"dozer", "TruckLevelID", 0, "Park in the marked bay"},
      {"dozer", "TruckLevelID", 1, "Rocks in the zone: 0 / 2"},
      {"dozer", "TruckLevelID", 2, "Sand bag in the skip: 0 / 1"},
      {"dozer", "TruckLevelID", 3, "Park in the marked bay"},
      {"forklift", "TruckLevelIDforklift", 0, "Park in the marked bay"},
      {"forklift", "TruckLevelIDforklift", 1, "Pallets on the top beams: 0 / 1"},
      {"forklift", "TruckLevelIDforklift", 2, "Pallets in the zone: 0 / 3"},
      {"forklift", "TruckLevelIDforklift", 3, "Pallets in the zone: 0 / 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
    // A new rig for each case, so no progress or scene state carries over from the level before.
    FamilyScene f(c.scene, c.levelKey, c.level);
    ASSERT_TRUE(f.scene);
    f.frames(10);
    SceneObject* line = f.scene->findPath("/Canvas/Goal/Objective");
    ASSERT_NE(line, nullptr);
    // The whole line is compared, so a counter has to open at zero with the right total, as in "0
    // / 2".
    EXPECT_EQ(line->getComponent<Text>()->text, c.objective);
  }
}

// Each family's machine is the scene's "Player": the finish freezes its body, and running into an
// obstacle of its level counts against the stars.
TEST(LevelGoals, EachMachineCountsItsCollisionsAndIsFrozenAtTheFinish) {
  struct Case {
    const char* scene;
    const char* levelKey;
    int level;
    const char* machine;
  };
  const Case cases[] = {
      {"dozer", "TruckLevelID", 0, "/Backhoe"},
      {"forklift", "TruckLevelIDforklift", 3, "/Forklift"},
      {"traktor", "TruckLevelIDTraktor", 0, "/TowTruck"},
      {"vinc", "TruckLevelIDvinc", 0, "/CraneTruck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    FamilyScene f(c.scene, c.levelKey, c.level);
    ASSERT_TRUE(f.scene);
    f.frames(5);
    SceneObject* machine = f.scene->find(c.machine);
    ASSERT_NE(machine, nullptr);
    SceneObject* player = f.scene->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The tag lookup gives one object, so another one tagged "Player" and found earlier would be
    // frozen in place of the machine. Comparing pointers catches that.
    EXPECT_EQ(player, machine) << "the first \"Player\" is " << player->path();
    EXPECT_NE(player->getComponent<RigidBody>(), nullptr) << "the finish freezes the tagged object's body";

    // Roll the machine straight into the level's first obstacle.
    CollisionItem* obstacle = nullptr;
    // The search can also return obstacles that are switched off, and hitting one of those would
    // prove nothing, so the first active one is taken.
    for (CollisionItem* i : f.scene->findAll<CollisionItem>())
      if (i->object().activeInHierarchy()) {
        obstacle = i;
        break;
      }
    ASSERT_NE(obstacle, nullptr);
    const Vec3 at = obstacle->object().node().position();
    // The machine keeps its own height and lines up with the obstacle in x, 5 units short of it in
    // z. At 4 units per second along +z that gap takes 1.25 s if nothing slows the machine, and
    // the bodies touch sooner because the 5 units lie between their origins.
    machine->node().setPosition(Vec3(at.x, machine->node().position().y, at.z - 5.f));
    RigidBody* body = machine->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    body->setVelocity(Vec3(0.f, 0.f, 4.f));
    f.frames(100);
    // At least one, not exactly one: the machine may touch more than once in 100 frames.
    EXPECT_GE(f.prefs->getInt("TotalCollisions"), 1) << "ran into " << obstacle->object().path();
  }
}

// The forklift's timed run is won by carrying the pallet: shoved along the ground on lowered forks
// it catches on the sleeper across the lane and never reaches the zone.
TEST(LevelGoals, TheForkliftTimedRunIsNotWonByPushingThePallet) {
  const char* root = std::getenv("OUTRIGGER_CONTENT");
  const std::filesystem::path content = root ? root : "content";
  const auto shipped = content / "replays" / "forklift_3.json";
  if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "forklift replays missing";
  test::TempDir tmp{"forklift_push"};
  // The carried run is the control. It shows that the replay does win the level, so a loss in the
  // pushed run comes from the forks staying down.
  for (bool forksRaised : {true, false}) {
    SCOPED_TRACE(forksRaised ? "carried" : "pushed");
    nlohmann::json r = nlohmann::json::parse(std::ifstream(shipped));
    if (!forksRaised) {
      nlohmann::json kept = nlohmann::json::array();
      for (auto& e : r["events"])
        if (e.value("key", "") != "R") kept.push_back(e);
      r["events"] = kept;
    }
    // Each run has its own data folder. With a shared one, the pass stored by the carried run
    // would still be there when the pushed run is checked.
    const auto dir = tmp.path() / (forksRaised ? "carried" : "pushed");
    std::filesystem::create_directories(dir);
    // The stream is a temporary and closes at the end of the statement, so the replay is fully
    // written before the runner opens it.
    std::ofstream(dir / "replay.json") << r.dump();
    RunOptions o;
    o.headless = true;
    o.contentDir = content;
    o.dataDir = dir;
    o.scene = "forklift";
    o.sceneGiven = true;
    o.level = 3;
    o.replay = dir / "replay.json";
    const nlohmann::json report = runHeadless(o, gameHooks()).report;
    const nlohmann::json& prefs = report["prefs"];
    // A missing key counts as zero passes, since a run that never wins may not write it.
    EXPECT_EQ(prefs.contains("TotalPassed") ? prefs["TotalPassed"].get<double>() : 0.0, forksRaised ? 1.0 : 0.0)
        << report["log"].dump(1);
  }
}

}  // namespace
}  // namespace og
