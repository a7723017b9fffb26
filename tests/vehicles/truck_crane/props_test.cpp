/*
 * Checks how a load is tied to the hook and let go again. The rig adds a load whose trigger box
 * notices the hook; while the hook is inside, the button and the hint are shown and the key may
 * tie or untie. Tying adds a fixed joint and draws the slings, and untying removes both. The
 * cargoCapture_Bool flag is true while the load is free and false while it is tied.
 */
#include <gtest/gtest.h>

#include "vehicles/truck_crane/props.h"
#include "tests/support/crane_rig.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

namespace og::test {
namespace {

struct LoadRig : CraneRig {
  Props* props = nullptr;
  SceneObject* load = nullptr;
  SceneObject* button = nullptr;
  Image* hint = nullptr;
  SceneObject* slings = nullptr;

  LoadRig() : CraneRig(true) {
    // The load and all the references of Props are set up between beginLoad and endLoad, before
    // the first frame runs.
    scene->beginLoad();
    load = &object("Load");
    load->node().setPosition(Vec3(10.f, 0.5f, 0.f));
    auto& body = load->addComponent<RigidBody>();
    body.mass = 200.f;
    body.useGravity = false;  // no ground here; a kinematic load cannot be attached
    auto& trigger = load->addComponent<BoxCollider>();
    trigger.isTrigger = true;
    // With the load at height 0.5 the trigger's centre is at 1.5 and it spans heights 1 to 2, so a
    // hook moved to (10, 1.5, 0) is in the middle of it.
    trigger.center = Vec3(0.f, 1.f, 0.f);
    trigger.size = Vec3(1.5f, 1.f, 1.5f);
    object("Shell", load).addComponent<BoxCollider>().size = Vec3(1.f);
    button = &object("AttachButton");
    hint = &object("Hint").addComponent<Image>();
    slings = &object("Slings", load);
    props = &load->addComponent<Props>();
    props->keyControllerScript = keys;
    props->imageHook = hint;
    props->butonac = button;
    props->hookCraneR = hookBody;
    props->pointHook = slings;
    props->pointHookCargo = hookObj;
    SceneObject* p[4];
    for (int i = 0; i < 4; ++i) {
      p[i] = &object("Sling", load);
      // The index picks a corner: 0 and 1 have x at -0.5, 2 and 3 at 0.5, and even ones have z at
      // 0.5, odd ones at -0.5.
      p[i]->node().setLocalPosition(Vec3(i < 2 ? -0.5f : 0.5f, 0.5f, i % 2 ? -0.5f : 0.5f));
    }
    props->pointCargo1 = p[0];
    props->pointCargo2 = p[1];
    props->pointCargo3 = p[2];
    props->pointCargo4 = p[3];
    scene->endLoad();
    frame();
    // Both start hidden, so a test that finds them shown knows that the hook's arrival did it.
    button->setActive(false);
    hint->setEnabled(false);
  }

  // The stowed hook rides on its stow point: the boom brings both there.
  void hookTo(Vec3 p) {
    stow->node().setPosition(p);
    hookObj->node().setPosition(p);
  }
  int fixed() const { return static_cast<int>(load->getComponents<FixedJoint>().size()); }
};

TEST(Props, AttachAndDetachByKeyOnlyWithTheHookInReach) {
  LoadRig r;
  r.frame({kCargo});
  EXPECT_TRUE(r.props->cargoCapture_Bool) << "no hook in reach";

  r.hookTo(Vec3(10.f, 1.5f, 0.f));
  r.frames(2);
  EXPECT_TRUE(r.props->hookInReach());
  EXPECT_TRUE(r.button->activeSelf());
  EXPECT_TRUE(r.hint->enabled());

  r.frame({kCargo});
  EXPECT_FALSE(r.props->cargoCapture_Bool);
  EXPECT_EQ(r.fixed(), 1);
  EXPECT_FALSE(r.button->activeSelf());
  EXPECT_FALSE(r.hint->enabled());
  r.frame();
  const LineStrip* line = r.slings->getComponent<LineStrip>();
  ASSERT_NE(line, nullptr);
  // Four slings with two ends each make eight points, running from the hook at 0 to the last cargo
  // point at 7.
  EXPECT_EQ(line->positionCount(), 8);
  EXPECT_FLOAT_EQ(line->startWidth, 0.015f);
  EXPECT_EQ(line->getPosition(0), r.hookObj->node().position());
  EXPECT_EQ(line->getPosition(7), r.props->pointCargo4->node().position());

  r.frame({kCargo});
  EXPECT_TRUE(r.props->cargoCapture_Bool);
  EXPECT_EQ(r.fixed(), 0);
  EXPECT_EQ(r.slings->getComponent<LineStrip>(), nullptr);
}

TEST(Props, LoadOutOfReachCannotBeReleasedByKey) {
  LoadRig r;
  r.hookTo(Vec3(10.f, 1.5f, 0.f));
  r.frames(2);
  r.props->bagla();
  // The joint stays while the hook is out of the trigger. Untying by key needs reach just as tying
  // does, so the key press below is ignored.
  r.hookTo(Vec3(30.f, 1.5f, 0.f));
  r.frames(2);
  EXPECT_FALSE(r.props->hookInReach());
  r.frame({kCargo});
  EXPECT_FALSE(r.props->cargoCapture_Bool);
  EXPECT_EQ(r.fixed(), 1);
}

TEST(Props, LoadFrozenInPlaceCanBeLetGoButNotAttachedAgain) {
  LoadRig r;
  r.hookTo(Vec3(10.f, 1.5f, 0.f));
  r.frames(2);
  r.frame({kCargo});
  ASSERT_EQ(r.fixed(), 1);
  // A kinematic load can be untied but not tied, so the same key works once here and is refused
  // the second time.
  r.load->getComponent<RigidBody>()->setKinematic(true);  // set down and counted on the hook
  r.frame();

  r.frame({kCargo});
  EXPECT_EQ(r.fixed(), 0) << "the hook must still come free";
  EXPECT_TRUE(r.props->cargoCapture_Bool);

  r.frame();
  r.frame({kCargo});
  r.props->bagla();
  EXPECT_EQ(r.fixed(), 0);
  EXPECT_TRUE(r.props->cargoCapture_Bool);
  EXPECT_FALSE(r.props->slingsDrawn());
  EXPECT_TRUE(r.engine.log.contains("held in place"));
}

TEST(Props, OtherTagsAreIgnored) {
  LoadRig r;
  // The position is the one that counts as in reach in the other tests, so the tag is the only
  // difference.
  r.hookObj->setTag("Untagged");
  r.hookTo(Vec3(10.f, 1.5f, 0.f));
  r.frames(2);
  EXPECT_FALSE(r.props->hookInReach());
  EXPECT_FALSE(r.button->activeSelf());
}

TEST(Props, ButtonsOnTheWrongStateChangeNothing) {
  LoadRig r;
  r.props->kes();
  EXPECT_TRUE(r.engine.log.contains("load is not attached"));
  EXPECT_TRUE(r.props->cargoCapture_Bool);
  // The hook was never moved to the load here, so this call ties it without the reach that the key
  // asks for. The second call must not add another joint.
  r.props->bagla();
  r.props->bagla();
  EXPECT_EQ(r.fixed(), 1);
  EXPECT_TRUE(r.engine.log.contains("load already attached"));
}

}  // namespace
}  // namespace og::test
