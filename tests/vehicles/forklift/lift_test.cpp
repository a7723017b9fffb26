/*
 * Checks the forklift's two sliding parts: the car moved by Moveliftcar and the pair of channels
 * moved by FrontLift. LiftCarRig and ChannelRig each set ends, speed and keys so that one step is
 * 0.01 m, and the tests hold keys or press buttons, run frames and compare heights. Buttons stay
 * pressed until their release call, whereas keys count only in the frames that name them.
 * FrontLift also sets the pitch of a sound that it reaches through a RearArron.
 */
#include <gtest/gtest.h>

#include "platform/audio/sound_emitter.h"
#include "tests/support/scene_rig.h"
#include "vehicles/common/rear_arron.h"
#include "vehicles/forklift/front_lift.h"
#include "vehicles/forklift/moveliftcar.h"

namespace og::test {
namespace {

// The car slides 0.5 m a second between 0 and 2 m up the mast: 0.01 m a frame at 50 frames a
// second.
struct LiftCarRig : SceneRig {
  Moveliftcar* lift = nullptr;
  SceneObject* car = nullptr;

  LiftCarRig() {
    scene->beginLoad();
    car = &object("Car");
    lift = &object("Mast").addComponent<Moveliftcar>();
    lift->target = car;
    lift->speed = 0.5f;
    lift->Key1 = KeyCode::PageDown;
    lift->Key2 = KeyCode::PageUp;
    // Here forwardPos is the bottom end, reached with Key1, and rearPos the top; ChannelRig has
    // them the other way round.
    lift->forwardPos = Vec3(0.f, 0.f, 0.f);
    lift->rearPos = Vec3(0.f, 2.f, 0.f);
    scene->endLoad();
  }
  float height() const { return car->node().localPosition().y; }
};

TEST(Moveliftcar, ButtonsAndKeysEachTakeTheirStepInTheSameFrame) {
  struct Case {
    const char* what;
    bool down, up;                // buttons held
    std::set<KeyCode> keys;
    float start, want;
  };
  // A step is 0.5 * 0.02 = 0.01 m. Button and key do not merge, so raising with both gives 1.02,
  // and opposite inputs cancel out: 1 - 0.01 + 0.01 = 1.
  const Case cases[] = {
      {"raise button", false, true, {}, 1.f, 1.01f},
      {"raise key", false, false, {KeyCode::PageUp}, 1.f, 1.01f},
      {"raise button and key", false, true, {KeyCode::PageUp}, 1.f, 1.02f},
      {"lower button and key", true, false, {KeyCode::PageDown}, 1.f, 0.98f},
      {"both keys: down, then back up", false, false, {KeyCode::PageDown, KeyCode::PageUp}, 1.f, 1.f},
      {"both buttons and both keys", true, true, {KeyCode::PageDown, KeyCode::PageUp}, 1.f, 1.f},
      {"nothing held", false, false, {}, 1.f, 1.f},
  };
  for (const Case& c : cases) {
    LiftCarRig r;
    r.car->node().setLocalPosition(Vec3(0.f, c.start, 0.f));
    if (c.down) r.lift->indirbuton();
    if (c.up) r.lift->kaldirbuton();
    r.frame(c.keys);
    EXPECT_NEAR(r.height(), c.want, 1e-5f) << c.what;
  }
}

TEST(Moveliftcar, StopsExactlyOnEitherEndAndLeavesItAtOnce) {
  LiftCarRig r;
  // The gap of 0.005 m is half a step, so the first frame has to be cut short and the next two
  // must stay put.
  r.car->node().setLocalPosition(Vec3(0.f, 1.995f, 0.f));
  r.frames(3, {KeyCode::PageUp});
  EXPECT_EQ(r.car->node().localPosition(), Vec3(0.f, 2.f, 0.f)) << "lands on the top end, no overshoot";
  r.frame({KeyCode::PageDown});
  EXPECT_NEAR(r.height(), 1.99f, 1e-5f) << "the other direction moves it back in the next frame";

  r.lift->indirbuton();
  // From 1.99 m the way down takes 199 frames; the rest press against the bottom end.
  r.frames(250);
  EXPECT_EQ(r.car->node().localPosition(), Vec3(0.f)) << "the button holds it on the bottom end";
  r.lift->indirbutondur();
  EXPECT_FALSE(r.lift->pressing());
  r.lift->kaldirbuton();
  r.frame();
  r.lift->kaldirbutondur();
  r.frames(5);
  EXPECT_NEAR(r.height(), 0.01f, 1e-5f) << "one frame's step, then the release stops it";
}

TEST(Moveliftcar, SlidesStraightFromOffTheLine) {
  LiftCarRig r;
  // The expected step runs along the slanted line to the bottom end, so x and z shrink together
  // with y instead of the car first returning to the mast.
  r.car->node().setLocalPosition(Vec3(0.3f, 1.f, 0.4f));  // 0.5 m off to the side
  r.frame({KeyCode::PageDown});
  const Vec3 p = r.car->node().localPosition();
  const Vec3 dir = glm::normalize(Vec3(-0.3f, -1.f, -0.4f));
  EXPECT_NEAR(glm::length(p - (Vec3(0.3f, 1.f, 0.4f) + dir * 0.01f)), 0.f, 1e-6f);
}

TEST(Moveliftcar, NoTargetDoesNothing) {
  LiftCarRig r;
  // The rig keeps its own pointer to the car, so the height can still be read once the lift has no
  // target.
  r.lift->target = nullptr;
  r.lift->kaldirbuton();
  r.frames(2, {KeyCode::PageUp});
  EXPECT_EQ(r.height(), 0.f);
}

// Both channels travel 0.5 m a second between 0 (lowered) and 1.5 m (raised), a side each: the
// left on Ctrl with Y / H, the right on Alt with the same direction keys.
struct ChannelRig : SceneRig {
  FrontLift* lift = nullptr;
  SceneObject* left = nullptr;
  SceneObject* right = nullptr;
  SoundEmitter* sound = nullptr;

  ChannelRig() {
    scene->beginLoad();
    left = &object("ChannelL");
    right = &object("ChannelR");
    SceneObject& hyd = object("Hydraulics");
    sound = &hyd.addComponent<SoundEmitter>();
    // The owner sits on the same object as the emitter, and the lift is given the owner, not the
    // emitter.
    auto& owner = hyd.addComponent<RearArron>();
    lift = &object("Mast").addComponent<FrontLift>();
    lift->targetA_L = left;
    lift->targetB_R = right;
    lift->speed = 0.5f;
    lift->KeyAB_L = KeyCode::LeftControl;
    lift->KeyAB_R = KeyCode::LeftAlt;
    // Both sides share their direction keys, so only the modifiers tell them apart: with Ctrl and
    // Alt both held, one Y raises both channels.
    lift->KeyFOR_L = lift->KeyFOR_R = KeyCode::Y;
    lift->KeyBAK_L = lift->KeyBAK_R = KeyCode::H;
    lift->forwardPos_L = lift->forwardPos_R = Vec3(0.f, 1.5f, 0.f);
    lift->rearPos_L = lift->rearPos_R = Vec3(0.f);
    lift->soundG = &owner;
    scene->endLoad();
    // Starting at 1 m leaves room both ways, so no single step in the tables is cut short by an
    // end.
    left->node().setLocalPosition(Vec3(0.f, 1.f, 0.f));
    right->node().setLocalPosition(Vec3(0.f, 1.f, 0.f));
  }
  float l() const { return left->node().localPosition().y; }
  float r() const { return right->node().localPosition().y; }
};

TEST(FrontLift, KeyBlocksMoveEachSideAndSetThePitch) {
  struct Case {
    const char* what;
    std::set<KeyCode> keys;
    float left, right, pitch;
  };
  // With both directions held the left side goes to 1.01 and back to 1, yet the pitch still rises
  // to 1.14: it follows the keys, not the net motion.
  const Case cases[] = {
      {"left up", {KeyCode::LeftControl, KeyCode::Y}, 1.01f, 1.f, 1.14f},
      {"right down", {KeyCode::LeftAlt, KeyCode::H}, 1.f, 0.99f, 1.14f},
      {"both sides up together", {KeyCode::LeftControl, KeyCode::LeftAlt, KeyCode::Y}, 1.01f, 1.01f, 1.14f},
      {"both directions of one side: up, then down", {KeyCode::LeftControl, KeyCode::Y, KeyCode::H}, 1.f, 1.f, 1.14f},
      {"direction key without its modifier", {KeyCode::Y}, 1.f, 1.f, 0.5f},
      {"modifier alone", {KeyCode::LeftControl}, 1.f, 1.f, 0.5f},
  };
  for (const Case& c : cases) {
    ChannelRig rig;
    rig.frame();  // the sound's owner finds its emitter
    rig.sound->pitch = 0.5f;
    rig.frame(c.keys);
    EXPECT_NEAR(rig.l(), c.left, 1e-5f) << c.what;
    EXPECT_NEAR(rig.r(), c.right, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(rig.sound->pitch, c.pitch) << c.what;
  }
}

TEST(FrontLift, OnlyReleasingADirectionKeyDropsThePitch) {
  ChannelRig rig;
  rig.frame();
  rig.frames(3, {KeyCode::LeftControl, KeyCode::Y});
  // Y is still down, so no direction key is released in this frame and nothing lowers the pitch;
  // the height stays at the 1.03 m reached in three steps.
  rig.frame({KeyCode::Y});  // modifier let go: no motion, pitch kept
  EXPECT_FLOAT_EQ(rig.sound->pitch, 1.14f);
  EXPECT_NEAR(rig.l(), 1.03f, 1e-5f);
  rig.frame();  // Y let go
  EXPECT_FLOAT_EQ(rig.sound->pitch, 1.f);
}

TEST(FrontLift, StopsExactlyAtEachEndAndGoesBackAtOnce) {
  ChannelRig rig;
  // The top is 50 steps away, so the last 10 frames check that the channels do not pass it.
  rig.frames(60, {KeyCode::LeftControl, KeyCode::LeftAlt, KeyCode::Y});
  EXPECT_EQ(rig.left->node().localPosition(), Vec3(0.f, 1.5f, 0.f));
  EXPECT_EQ(rig.right->node().localPosition(), Vec3(0.f, 1.5f, 0.f));
  rig.frame({KeyCode::LeftControl, KeyCode::H});
  EXPECT_NEAR(rig.l(), 1.49f, 1e-5f);
  // The left channel starts from 1.49 m and the right from 1.5 m, so both are down after at most
  // 150 frames.
  rig.frames(200, {KeyCode::LeftControl, KeyCode::LeftAlt, KeyCode::H});
  EXPECT_EQ(rig.left->node().localPosition(), Vec3(0.f));
  EXPECT_EQ(rig.right->node().localPosition(), Vec3(0.f));
}

TEST(FrontLift, ButtonsMoveBothSidesAndTheirReleaseDropsThePitch) {
  ChannelRig rig;
  rig.frame();
  rig.lift->kaldirbuton();
  rig.frames(2);
  EXPECT_NEAR(rig.l(), 1.02f, 1e-5f);
  EXPECT_NEAR(rig.r(), 1.02f, 1e-5f);
  EXPECT_FLOAT_EQ(rig.sound->pitch, 1.14f);
  // No frame runs before the next check, so the release call itself must set the pitch.
  rig.lift->kaldirbutondur();
  EXPECT_FLOAT_EQ(rig.sound->pitch, 1.f) << "let go, the hydraulics quieten at once";
  rig.frame({KeyCode::LeftControl, KeyCode::H});
  EXPECT_NEAR(rig.l(), 1.01f, 1e-5f) << "only the key's side moves after the release";
  EXPECT_NEAR(rig.r(), 1.02f, 1e-5f);

  rig.lift->indirbuton();
  // The right side takes one step for the button and one for its key, from 1.02 to 1 m.
  rig.frame({KeyCode::LeftAlt, KeyCode::H});
  EXPECT_NEAR(rig.r(), 1.f, 1e-5f) << "button and key of the same direction each take a step";
  rig.lift->indirbutondur();
  EXPECT_FALSE(rig.lift->lowering());
}

TEST(FrontLift, AMissingSoundOwnerOrSlideStillMovesTheOtherParts) {
  ChannelRig rig;
  rig.lift->soundG = nullptr;
  rig.lift->targetB_R = nullptr;
  rig.frame({KeyCode::LeftControl, KeyCode::LeftAlt, KeyCode::Y});
  EXPECT_NEAR(rig.l(), 1.01f, 1e-5f);
  // Letting go of Y takes the path that would lower the pitch, which must also cope with having no
  // sound owner.
  rig.frame();
}

}  // namespace
}  // namespace og::test
