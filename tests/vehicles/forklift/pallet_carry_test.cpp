// The shipped forklift and pallet: the forks are kinematic and carry what they lift.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/register_all.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

struct ForkliftYard : SceneRig {
  Registry registry;
  std::unique_ptr<ContentLibrary> content;
  SceneObject* forklift = nullptr;
  SceneObject* pallet = nullptr;
  SceneObject* forks = nullptr;

  ForkliftYard() {
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(std::getenv("OUTRIGGER_CONTENT"), registry);
    engine.instantiator = content.get();
    // The pallet stands 3 m ahead of the forklift's body, its runners square to the tines.
    const Json doc = Json::parse(R"({"objects": [
      {"prefab": "ground"},
      {"prefab": "forklift", "position": [0, 0.35, 0]},
      {"prefab": "pallet", "position": [0, 0, 3], "overrides": {".": {"components": {"RigidBody": {"mass": 900}}}}}]})");
    std::vector<std::string> errors;
    EXPECT_TRUE(content->loadDocument(*scene, doc, "yard.json", errors)) << (errors.empty() ? "" : errors[0]);
    forklift = scene->findPath("/Forklift");
    pallet = scene->findPath("/Pallet");
    forks = scene->findPath("/Forklift/Mast/ChannelL/LiftCar/Forks");
  }
  // The pallet's place on the forks, in the forks' own axes.
  Vec3 onForks() const { return glm::inverse(forks->node().rotation()) * (pallet->node().position() - forks->node().position()); }
};

TEST(ForkliftPallet, AHeavyPalletLifted3mAndDriven10mStaysOnTheForks) {
  ForkliftYard y;
  ASSERT_TRUE(y.forklift && y.pallet && y.forks);
  y.frames(50);  // settles on its wheels
  // Creep forward until the backrest meets the pallet: the tines slide in under the deck.
  RigidBody* body = y.forklift->getComponent<RigidBody>();
  for (int n = 0; y.onForks().z > 0.62f && n < 400; ++n) {
    if (glm::length(body->velocity()) < 0.8f) y.frame({KeyCode::UpArrow});
    else y.frame();
  }
  y.frames(60, {KeyCode::Space});
  const Vec3 seated = y.onForks();
  ASSERT_GT(seated.z, 0.3f) << "the pallet sits on the tines, ahead of the backrest";
  ASSERT_LT(seated.z, 0.9f);
  const float ground = y.pallet->node().position().y;

  // Car up its whole travel, then the inner channels: well over 3 m.
  y.frames(250, {KeyCode::R});
  y.frames(250, {KeyCode::T, KeyCode::Period});
  y.frames(50);
  ASSERT_GT(y.pallet->node().position().y - ground, 3.f);
  const Vec3 lifted = y.onForks();
  EXPECT_NEAR(lifted.y, -0.08f, 0.01f) << "the deck rests on the tines";

  const Vec3 start = y.forklift->node().position();
  // At a walking pace, as a load held high asks for, then rolling to a stop.
  for (int n = 0; glm::length(y.forklift->node().position() - start) < 10.f && n < 1500; ++n) {
    if (glm::length(body->velocity()) < 1.5f) y.frame({KeyCode::UpArrow});
    else y.frame();
  }
  y.frames(200);
  EXPECT_GE(glm::length(y.forklift->node().position() - start), 10.f);
  const Vec3 now = y.onForks();
  EXPECT_NEAR(now.x, lifted.x, 0.05f);
  EXPECT_NEAR(now.y, lifted.y, 0.01f) << "still resting on the tines";
  EXPECT_NEAR(now.z, lifted.z, 0.1f);
  EXPECT_GT(y.pallet->node().position().y - ground, 3.f);
}

}  // namespace
}  // namespace og::test
