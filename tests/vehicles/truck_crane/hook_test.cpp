/*
 * Drives a crane rig frame by frame and checks how the hook passes between stowed on the boom and
 * hanging from a joint, how the winch changes the rope limit, and how the cables are drawn. Input
 * comes either as keys handed to a frame or as direct calls to the button handlers, and the two
 * are tested apart because they change different parts of the state. The helpers gather the hook's
 * flags, body and joint count into one value that is compared after each step. Steps within a test
 * build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vehicles/truck_crane/props.h"
#include "tests/support/crane_rig.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"

namespace og::test {
namespace {

// A count rather than a yes or no, so that a release which added a second joint would show as 2.
int joints(const SceneObject& o) { return static_cast<int>(o.getComponents<SixDofJoint>().size()); }

// These values need not agree with each other: after a release by button onHook is still true
// while kinematic is false and joints is 1.
struct HookState {
  bool onHook, released, kinematic, dopActive;
  int joints;
};

// The initialiser is positional, so its order must follow the fields of HookState; two swapped
// bools would still compile.
HookState state(CraneRig& r) {
  return {r.crane->onHook_Bool, r.crane->hookReleased(), r.hookBody->isKinematic, r.dop->activeSelf(), joints(*r.hookObj)};
}

// Takes one snapshot and uses EXPECT throughout, so a wrong state reports each field that differs,
// labelled with the step in the trace.
void expectState(CraneRig& r, HookState want, const char* when) {
  HookState s = state(r);
  SCOPED_TRACE(when);
  EXPECT_EQ(s.onHook, want.onHook);
  EXPECT_EQ(s.released, want.released);
  EXPECT_EQ(s.kinematic, want.kinematic);
  EXPECT_EQ(s.dopActive, want.dopActive);
  EXPECT_EQ(s.joints, want.joints);
}

// Writes the displayed texts instead of moving the crane. Only the slew text differs between the
// two cases, so a refused stow is down to that one read-out.
void setHome(CraneRig& r, bool home) {
  r.tRot->text = home ? "0" : "5";
  r.tPos1->text = "0";
  r.tPos2->text = "0";
}

TEST(Hook, ReleaseAndStowByKeyAndButton) {
  CraneRig r(true);
  r.frame();
  expectState(r, {true, false, true, true, 0}, "start");
  r.frame({kHookKey});
  expectState(r, {true, false, true, true, 0}, "key without work mode");

  r.workMode(true);
  r.frame();
  r.frame({kHookKey});
  expectState(r, {false, true, false, false, 1}, "released by key");
  const SixDofJoint* j = r.hookObj->getComponent<SixDofJoint>();
  EXPECT_EQ(j->xMotion, JointMotion::Locked);
  // Of the axes checked here, only y may travel, within linearLimit, and only the turn about x is
  // free.
  EXPECT_EQ(j->yMotion, JointMotion::Limited);
  EXPECT_EQ(j->zMotion, JointMotion::Locked);
  EXPECT_EQ(j->angularYMotion, JointMotion::Locked);
  EXPECT_EQ(j->angularXMotion, JointMotion::Free);
  EXPECT_EQ(j->anchor, Vec3(0.f, 0.62f, 0.f));
  EXPECT_FLOAT_EQ(r.hookBody->drag, 2.f);
  EXPECT_FLOAT_EQ(j->linearLimit.limit, SoftJointLimit{}.limit) << "no winch step yet";
  EXPECT_NE(r.hookObj->getComponent<ConstantForce>(), nullptr);
  // This flag trails the hook by one frame: still true in the frame of the key, false in the next.
  // The stow below needs an extra frame for the same reason.
  EXPECT_TRUE(r.power->checkOoOffCraneTruck) << "the copy is taken before the keys";
  r.frame();
  EXPECT_FALSE(r.power->checkOoOffCraneTruck);

  setHome(r, false);
  r.frame();
  r.frame({kHookKey});
  expectState(r, {false, true, false, false, 1}, "stow refused away from home");

  setHome(r, true);
  r.frame();
  r.frames(20);  // let it swing
  r.frame({kHookKey});
  expectState(r, {true, false, true, true, 0}, "stowed by key");
  EXPECT_EQ(r.hookObj->getComponent<ConstantForce>(), nullptr);
  // After twenty frames of hanging free the hook is put back exactly on the stow point, not left
  // where it swung to.
  EXPECT_NEAR(glm::length(r.hookObj->node().position() - r.stow->node().position()), 0.f, 1e-5f);
  r.frame();
  EXPECT_TRUE(r.power->checkOoOffCraneTruck);

  // Buttons move the physics only; the flags and the stow cable stay.
  r.crane->hokac();
  r.frame();
  expectState(r, {true, false, false, true, 1}, "released by button");
  // onHook is still true at this point, so the flag follows the released body and not the hook's
  // own flag.
  EXPECT_FALSE(r.power->checkOoOffCraneTruck);
  r.crane->hokac();
  expectState(r, {true, false, false, true, 1}, "second release adds no joint");
  EXPECT_TRUE(r.engine.log.contains("hook already released"));
  // The key still sees a stowed hook by flag: it takes the flags to released, no second joint.
  r.frame({kHookKey});
  expectState(r, {false, true, false, false, 1}, "key after button release");
  r.crane->hokkapat();
  expectState(r, {false, true, true, false, 0}, "stowed by button");
}

// Covers refused steps on a stowed hook first, then the lower guard on a released one, which stops
// the key but not the button.
TEST(Hook, WinchGuardAndStowedHook) {
  CraneRig r(true);
  r.frame();
  // The comparison yields a bool, so each matching log line adds 1 and the others add 0.
  auto refusals = [&r] {
    int n = 0;
    for (const auto& l : r.engine.log.lines()) n += l.find("winch step refused") != std::string::npos;
    return n;
  };
  r.crane->halatindirac();  // stowed: refused with one line, no change
  r.frames(3);
  r.crane->halatindiracdur();
  EXPECT_FLOAT_EQ(r.crane->limitHook, 1.f);
  EXPECT_FLOAT_EQ(r.pitch(), 1.f);
  EXPECT_EQ(refusals(), 1);
  r.frame();
  r.crane->halatkaldirac();  // a new stretch of refused steps says so once more
  r.frames(3);
  r.crane->halatkaldiracdur();
  EXPECT_FLOAT_EQ(r.crane->limitHook, 1.f);
  EXPECT_EQ(refusals(), 2);

  r.workMode(true);
  r.frame({kHookKey});
  // The start is not a multiple of the 0.02 step, so the limit crosses zero instead of landing on
  // it. The step from 0.01 is still allowed, which is why the rope can end one step below zero.
  r.crane->limitHook = 0.03f;
  r.frames(3, {kWinch, kIn});  // 0.02 a step: 0.01, -0.01, then the key stops
  EXPECT_NEAR(r.crane->limitHook, -0.01f, 1e-5f);
  EXPECT_FALSE(r.crane->ropeGuard());
  EXPECT_NEAR(r.hookObj->getComponent<SixDofJoint>()->linearLimit.limit, -0.01f, 1e-5f);
  // The force has the size of the negative limit and points up: 0.01 for a limit of -0.01.
  EXPECT_EQ(r.hookObj->getComponent<ConstantForce>()->force, Vec3(0.f, 0.01f, 0.f));
  r.frame();
  r.crane->halatkaldirac();  // the button has no guard
  r.frames(2);
  // Two unguarded steps from -0.01 give -0.05.
  EXPECT_NEAR(r.crane->limitHook, -0.05f, 1e-5f);
  r.crane->halatkaldiracdur();
  // The guard blocks only winding in, so the key can bring the rope back: -0.05 plus three steps
  // of 0.02 is 0.01.
  r.frames(3, {kWinch, kOut});
  EXPECT_NEAR(r.crane->limitHook, 0.01f, 1e-5f);
}

TEST(Hook, ReleasedHookHangsAtItsRopeLength) {
  CraneRig r(true);
  r.frame();
  r.workMode(true);
  r.frame({kHookKey});
  r.crane->limitHook = 2.f;
  r.frame({kWinch, kOut});  // sets the limit on the joint
  r.frames(150);
  // The rope hangs from where the hook's anchor was at release (the stow point + 0.62).
  const float top = r.stow->node().position().y + 0.62f;
  const Vec3 hook = r.hookObj->node().transformPoint(Vec3(0.f, 0.62f, 0.f));
  // The step out leaves the limit near 2.02, so the band from 1.8 to 2.2 allows for some remaining
  // bounce and stretch.
  EXPECT_LT(hook.y, top - 1.8f) << "gravity pulls the hook down to the rope length";
  EXPECT_GT(hook.y, top - 2.2f);
}

TEST(Hook, AStowedHookRidesOnTheBoomWhateverMovesIt) {
  CraneRig r(true);
  SceneObject& tip = r.crane->arrowToHook->object();
  tip.node().setLocalPosition(Vec3(0.f, 0.f, 5.f));
  // Hanging the stow point under the tip makes luffing, slewing and telescoping all carry it.
  r.stow->node().setParent(&tip.node(), false);
  r.stow->node().setLocalPosition(Vec3(0.f, -0.5f, 0.f));
  r.frame();
  auto offStow = [&r] { return glm::length(r.hookObj->node().position() - r.stow->node().position()); };
  EXPECT_LT(offStow(), 1e-4f) << "on its stow point from the first frame";
  // Engine off, hook stowed: the always-active buttons move the boom all the same.
  struct Move {
    const char* what;
    void (CraneController::*down)();
    void (CraneController::*up)();
  };
  const Move moves[] = {{"luff", &CraneController::kolukaldir, &CraneController::kolkaldirdur},
                        {"slew", &CraneController::kabinsagac, &CraneController::kabinsagacdur},
                        {"telescope", &CraneController::koluzatac, &CraneController::koluzaltdur}};
  for (const Move& m : moves) {
    const Vec3 before = r.stow->node().position();
    (r.crane->*m.down)();
    r.frames(50);
    (r.crane->*m.up)();
    r.frame();
    // Without this check a boom that never moved would pass the one below it.
    EXPECT_GT(glm::length(r.stow->node().position() - before), 0.3f) << m.what << " moved the stow point";
    EXPECT_LT(offStow(), 1e-4f) << m.what;
    EXPECT_TRUE(r.hookBody->isKinematic) << m.what;
  }
  // Released now, the rope starts at the tip: the hook hangs right below it.
  r.workMode(true);
  r.frame({kHookKey});
  r.frames(100);
  const Vec3 d = r.hookObj->node().position() - r.stow->node().position();
  EXPECT_LT(std::hypot(d.x, d.z), 0.1f) << "hangs below the tip, not off to one side";
}

TEST(Hook, CablesAreRedrawnEveryFrameBetweenTheirNodes) {
  CraneRig r(true);
  auto& a = r.object("A");
  auto& b = r.object("B");
  a.node().setPosition(Vec3(1.f, 2.f, 3.f));
  b.node().setPosition(Vec3(4.f, 5.f, 6.f));
  auto& l = r.object("Line").addComponent<LineStrip>();
  // A width the crane does not use, so that the 0.017 below can only come from the redraw.
  l.widthMultiplier = 3.f;
  r.crane->cableHook2 = &l;
  r.crane->pointHook1B = &a;
  r.crane->pointHook2B = &b;
  r.frame();
  // An ASSERT, because reading point 1 makes sense only when there are two points.
  ASSERT_EQ(l.positionCount(), 2);
  EXPECT_EQ(l.getPosition(1), Vec3(4.f, 5.f, 6.f));
  EXPECT_FLOAT_EQ(l.widthMultiplier, 0.017f);
  b.node().setPosition(Vec3(0.f));
  r.frame();
  EXPECT_EQ(l.getPosition(1), Vec3(0.f));
}

}  // namespace
}  // namespace og::test
