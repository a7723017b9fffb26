// The shipped backhoe loader on flat ground: its buckets are part of the machine's body, so
// what lies in them rides along.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/register_all.h"
#include "kit/drive_train.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/core/node.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

struct BackhoeOnGround : SceneRig {
  std::unique_ptr<ContentLibrary> content;
  SceneObject* machine = nullptr;
  SceneObject* rock = nullptr;

  BackhoeOnGround() {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(std::getenv("OUTRIGGER_CONTENT"), registry);
    engine.instantiator = content.get();
    // The rock lies on the front bucket's floor as the machine stands.
    const Json doc = Json::parse(R"({"objects": [
      {"prefab": "ground"},
      {"prefab": "backhoe_loader", "name": "Backhoe"},
      {"prefab": "site_rock", "name": "Rock", "position": [0, 0.62, 3.35]}]})");
    std::vector<std::string> errors;
    EXPECT_TRUE(content->loadDocument(*scene, doc, "backhoe.json", errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
    machine = scene->find("Backhoe");
    rock = scene->find("Rock");
  }
  Vec3 bucketFloor() const {
    return scene->findPath("/Backhoe/FrontAttachment/LoaderArm/Plate/Bucket/FloorCollider")->node().position();
  }
};

TEST(BackhoeContent, ARockInTheFrontBucketStaysInItOverATwentyMetreDrive) {
  BackhoeOnGround r;
  ASSERT_TRUE(r.machine && r.rock);
  r.frames(30);
  ASSERT_LT(glm::length(r.rock->node().position() - r.bucketFloor()), 0.6f) << "the rock starts in the bucket";
  r.frames(40, {KeyCode::LeftShift, KeyCode::R});  // arm up about 14 degrees, bucket level
  r.frames(50, {KeyCode::LeftShift, KeyCode::T});  // bucket curled back, as a driver carries a load
  const float startZ = r.machine->node().position().z;
  int frames = 0;
  while (r.machine->node().position().z < startZ + 20.f && frames < 1500) {
    r.frame({KeyCode::UpArrow});
    ++frames;
  }
  r.frames(150, {KeyCode::Space});
  ASSERT_GE(r.machine->node().position().z, startZ + 20.f) << "the machine drives";
  const Vec3 offset = r.rock->node().position() - r.bucketFloor();
  EXPECT_LT(glm::length(offset), 0.6f) << "rock " << offset.x << ", " << offset.y << ", " << offset.z << " from the bucket floor";
}

}  // namespace
}  // namespace og::test
