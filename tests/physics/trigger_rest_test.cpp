// A body resting inside a trigger carried by another body: nothing pushes it, the overlap never
// ends while it lasts (asleep or not), and the trigger does not hear its own body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "truck_fixture.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// Writes "enter:Other" and "exit:Other".
struct Heard : Component {
  std::vector<std::string> log;
  void onTriggerEnter(Collider& c) override { log.push_back("enter:" + c.object().name()); }
  void onTriggerExit(Collider& c) override { log.push_back("exit:" + c.object().name()); }
};

// A load on the ground with a trigger box on a child, and a hook hanging still in the middle of
// that box on its rope under a kinematic boom tip, as the crane holds it over a load.
struct HookOverLoad : ::testing::Test {
  test::SceneRig rig{"hook over load"};
  Engine& engine = rig.engine;
  Scene& scene = *rig.scene;
  SceneObject* hook = nullptr;
  SceneObject* load = nullptr;
  Heard* heard = nullptr;

  void SetUp() override {
    fixture::makeGround(scene, 0.2f);
    load = &scene.createObject("Load");
    load->node().setPosition(Vec3(0.f, 0.5f, 0.f));
    load->addComponent<RigidBody>().mass = 800.f;
    load->addComponent<BoxCollider>();
    auto& zone = scene.createObject("HookZone", load);
    zone.node().setLocalPosition(Vec3(0.f, 1.f, 0.f));
    auto& box = zone.addComponent<BoxCollider>();
    box.size = Vec3(1.f, 1.2f, 1.f);  // reaches 0.1 m into the load's own box
    box.isTrigger = true;
    heard = &load->addComponent<Heard>();

    auto& tip = scene.createObject("Tip");
    tip.node().setPosition(Vec3(0.f, 6.f, 0.f));
    auto& tipBody = tip.addComponent<RigidBody>();
    tipBody.isKinematic = true;
    hook = &scene.createObject("Hook");
    hook->setTag("Hook");
    hook->node().setPosition(Vec3(0.f, 6.f - 0.62f, 0.f));
    auto& hb = hook->addComponent<RigidBody>();
    hb.mass = 200.f;
    hb.drag = 2.f;
    hook->addComponent<SphereCollider>().radius = 0.3f;
    auto& j = hook->addComponent<SixDofJoint>();
    j.xMotion = JointMotion::Locked;
    j.yMotion = JointMotion::Limited;
    j.zMotion = JointMotion::Locked;
    j.angularYMotion = JointMotion::Locked;
    j.connectedBody = &tipBody;
    j.anchor = Vec3(0.f, 0.62f, 0.f);
    j.linearLimit.limit = 3.88f;  // hook centre at 1.5 m, the middle of the zone
  }
  void steps(int n) {
    rig.frames(n);
  }
};

TEST_F(HookOverLoad, HookRestingInsideTheLoadTriggerStaysInAndIsHeardOnce) {
  steps(150);
  Vec3 hookAt = hook->node().position();
  Vec3 loadAt = load->node().position();
  EXPECT_NEAR(hookAt.y, 1.5f, 0.05f);
  steps(500);  // ten seconds: both bodies fall asleep on the way
  EXPECT_LT(glm::length(hook->node().position() - hookAt), 0.005f);
  EXPECT_LT(glm::length(load->node().position() - loadAt), 0.005f);
  EXPECT_EQ(heard->log, std::vector<std::string>{"enter:Hook"});
}

TEST_F(HookOverLoad, LoadCarriedAwayFromASleepingHookReportsTheExit) {
  steps(400);
  load->node().setPosition(Vec3(0.82f, 0.5f, 0.f));  // bounds still touch, shapes do not
  steps(5);
  EXPECT_EQ(heard->log, (std::vector<std::string>{"enter:Hook", "exit:Hook"}));
}

}  // namespace
}  // namespace og
