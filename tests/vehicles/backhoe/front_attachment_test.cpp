/*
 * Drives the front loader's arm and plate, and the bucket joint, through simulated frames and
 * checks their angles and the sound pitch that goes with them. Each rig builds its objects and
 * wires the component between beginLoad and endLoad; a test then holds keys for some frames or
 * calls the button and slider methods, and reads the angles back. The plate turns against the arm,
 * so moving the arm also moves the plate, even beyond the plate's own limits. The two mechanisms
 * treat limits differently: the loader refuses a step that would pass one, while the bucket clamps
 * onto it.
 */
#include <gtest/gtest.h>

#include "platform/audio/sound_emitter.h"
#include "platform/core/node.h"
#include "tests/support/scene_rig.h"
#include "vehicles/backhoe/front_arrow.h"
#include "vehicles/backhoe/front_bucket.h"
#include "vehicles/common/rear_arron.h"

namespace og::test {
namespace {

// A direction key is held together with its modifier. The first set moves the arm, and also the
// bucket in its own rig; the second set moves the plate.
constexpr KeyCode kMod = KeyCode::LeftShift, kFor = KeyCode::W, kBak = KeyCode::S;
constexpr KeyCode kMod2 = KeyCode::LeftControl, kFor2 = KeyCode::E, kBak2 = KeyCode::D;

// The loader arm at one degree per 0.02 s frame, arm limits [0, 10.5], plate limits [-5, 5].
struct FrontRig : SceneRig {
  FrontArrow* front = nullptr;
  SoundEmitter* sound = nullptr;
  SceneObject* arm = nullptr;
  SceneObject* plate = nullptr;
  SceneObject* det = nullptr;

  // With reversedLimits the arm's minimum and maximum are swapped; the plate's limits stay in
  // order.
  explicit FrontRig(bool reversedLimits = false) {
    scene->beginLoad();
    SceneObject& root = object("Loader");
    sound = &root.addComponent<SoundEmitter>();
    sound->playOnAwake = false;
    // Differs from 1 and 1.14, the pitches the tests expect a key release and a step to set.
    sound->pitch = 0.5f;
    front = &root.addComponent<FrontArrow>();
    arm = &object("Arm", &root);
    plate = &object("Plate", arm);
    det = &object("Det", &root);
    det->node().setLocalEulerAngles(Vec3(20.f, 0.f, 0.f));
    plate->node().setLocalEulerAngles(Vec3(33.f, 0.f, 0.f));  // not read: the plate starts at 0
    front->arm = arm;
    front->plate = plate;
    front->Det = det;
    // 50 degrees a second times 0.02 s gives the one-degree step that the angles in the tests
    // count on.
    front->armSpeed = 50.f;
    front->plateSpeed = 50.f;
    front->minArmAngle = reversedLimits ? 10.5f : 0.f;
    front->maxArmAngle = reversedLimits ? 0.f : 10.5f;
    front->minPlateAngle = -5.f;
    front->maxPlateAngle = 5.f;
    front->KeyAB1 = kMod;
    front->KeyFOR1 = kFor;
    front->KeyBAK1 = kBak;
    front->KeyAB2 = kMod2;
    front->KeyFOR2 = kFor2;
    front->KeyBAK2 = kBak2;
    scene->endLoad();
  }
};

TEST(FrontArrow, RefusesAStepPastTheArmLimitInsteadOfClamping) {
  FrontRig r;
  r.frame();
  EXPECT_NEAR(r.plate->node().localEulerAngles().x, 0.f, 1e-3f) << "the plate is held at its own angle from the start";
  r.frames(10, {kMod, kFor});
  ASSERT_NEAR(r.front->armAngle(), 10.f, 1e-3f);
  EXPECT_NEAR(r.front->plateAngle(), -10.f, 1e-3f) << "the plate turns back by the arm's angle";
  EXPECT_NEAR(r.front->detAngle(), 10.f, 1e-3f);
  // A marker value: if a refused step touched the pitch, 0.7 would be gone.
  r.sound->pitch = 0.7f;
  // The next step would land on 11, past 10.5. A clamp would show up here as 10.5 instead of 10.
  r.frames(3, {kMod, kFor});
  EXPECT_NEAR(r.front->armAngle(), 10.f, 1e-3f) << "half a degree short of the limit, and it stays there";
  EXPECT_NEAR(r.front->plateAngle(), -10.f, 1e-3f);
  EXPECT_NEAR(r.front->detAngle(), 10.f, 1e-3f);
  EXPECT_FLOAT_EQ(r.sound->pitch, 0.7f) << "a refused step sets no pitch";
  // With both directions held the refused forward step lets the back step act.
  r.frame({kMod, kFor, kBak});
  EXPECT_NEAR(r.front->armAngle(), 9.f, 1e-3f);
  EXPECT_FLOAT_EQ(r.sound->pitch, 1.14f);
  // From 9 the forward step lands on 10, inside the limit, so it is taken and the back step does
  // not act.
  r.frame({kMod, kFor, kBak});
  EXPECT_NEAR(r.front->armAngle(), 10.f, 1e-3f) << "below the limit the forward step wins again";
  r.frame({kMod});
  EXPECT_FLOAT_EQ(r.sound->pitch, 1.f) << "releasing a direction key";
  EXPECT_NEAR(r.arm->node().localEulerAngles().x, 10.f, 1e-3f);
}

TEST(FrontArrow, ThePlateCarriedPastItsLimitsRefusesPlateStepsUntilTheyLandInside) {
  FrontRig r;
  r.frames(8, {kMod, kFor});  // arm 8, plate -8: beyond the plate's -5
  ASSERT_NEAR(r.front->plateAngle(), -8.f, 1e-3f);
  r.frame({kMod2, kFor2});
  r.frame({kMod2, kBak2});
  EXPECT_NEAR(r.front->plateAngle(), -8.f, 1e-3f) << "-7 and -9 both lie outside";
  // The button stays on from this call until indirbutondur, so it asks for a step in each of the
  // three frames.
  r.front->indirbuton();
  r.frames(3);
  EXPECT_NEAR(r.front->plateAngle(), -8.f, 1e-3f) << "the button is refused as well";
  // Has to come before the arm moves back, or the button would go on asking for plate steps during
  // those frames.
  r.front->indirbutondur();
  // Three arm steps back take the arm from 8 to 5 and the plate from -8 to -5; the next plate step
  // then lands on -4, inside the range.
  r.frames(3, {kMod, kBak});  // the arm brings the plate back to -5
  r.frame({kMod2, kFor2});
  EXPECT_NEAR(r.front->plateAngle(), -4.f, 1e-3f);
  // The slider steps by -value x dt within the plate limits.
  r.front->OnValueChanged(50.f);
  // The slider acts at once, with no frame in between: -50 x 0.02 moves the plate from -4 to -5,
  // and landing exactly on the limit is allowed.
  EXPECT_NEAR(r.front->plateAngle(), -5.f, 1e-3f);
  r.front->OnValueChanged(50.f);
  // -6 would be outside, so the step is refused. The next call adds 2 degrees and gives -3.
  EXPECT_NEAR(r.front->plateAngle(), -5.f, 1e-3f);
  r.front->OnValueChanged(-100.f);
  EXPECT_NEAR(r.front->plateAngle(), -3.f, 1e-3f);
}

TEST(FrontArrow, ReversedLimitsRefuseTheFirstFramesButtonsAndAreThenRepaired) {
  FrontRig r(true);
  // Pressed once and left on over two frames: the first step is checked against the range 10.5 to
  // 0, which no angle satisfies, the second against the repaired one.
  r.front->butononkovakaldir();
  r.frame();
  EXPECT_FLOAT_EQ(r.front->armAngle(), 0.f) << "buttons run before the repair";
  EXPECT_FLOAT_EQ(r.front->minArmAngle, 0.f);
  EXPECT_FLOAT_EQ(r.front->maxArmAngle, 10.5f);
  r.frame();
  EXPECT_NEAR(r.front->armAngle(), 1.f, 1e-3f);
  EXPECT_FLOAT_EQ(r.sound->pitch, 1.14f);
  r.front->butononkovakaldirdur();
  r.frame();
  EXPECT_FLOAT_EQ(r.sound->pitch, 1.14f) << "buttons never set the pitch back";
}

// The bucket's joint clamps onto its limits; its pitch goes to the rear arm's sound.
struct BucketRig : SceneRig {
  FrontBucket* bucket = nullptr;
  Ticks* ticks = nullptr;
  SoundEmitter* sound = nullptr;
  SceneObject* target = nullptr;

  BucketRig() {
    scene->beginLoad();
    SceneObject& rear = object("Rear");
    sound = &rear.addComponent<SoundEmitter>();
    sound->playOnAwake = false;
    auto& arm = rear.addComponent<RearArron>();
    SceneObject& root = object("Bucket");
    target = &object("Target", &root);
    // The joint starts from this authored rotation, unlike the loader's plate, which ignores its
    // own.
    target->node().setLocalEulerAngles(Vec3(0.f, 0.f, 5.f));
    bucket = &root.addComponent<FrontBucket>();
    bucket->target = target;
    bucket->myRotAxis = FrontBucket::RotAxis::ZAxis;
    // 100 degrees a second makes a step of 2 degrees per frame.
    bucket->speed = 100.f;
    bucket->minValue = 0.f;
    bucket->maxValue = 7.f;
    bucket->KeyAB = kMod;
    bucket->KeyFOR = kFor;
    bucket->KeyBAK = kBak;
    // The emitter sits on the rear arm's object, so the pitch checks read the sound there and not
    // on the bucket.
    bucket->soundT = &arm;
    scene->endLoad();
  }
};

TEST(FrontBucket, BothKeysStepForwardThenBackAndTheJointClampsOntoItsLimits) {
  BucketRig r;
  r.frame({kMod, kFor, kBak});
  EXPECT_NEAR(r.bucket->angles().z, 5.f, 1e-4f) << "+2 clamped to 7, then -2";
  EXPECT_FLOAT_EQ(r.sound->pitch, 1.14f);
  r.frame({kMod, kFor});
  EXPECT_FLOAT_EQ(r.bucket->angles().z, 7.f) << "onto the limit, unlike the loader arm";
  r.frame({kMod});
  EXPECT_FLOAT_EQ(r.sound->pitch, 1.f);
  // From 7 the steps give 5, 3 and 1; the fourth would reach -1 and is clamped to 0, where the
  // fifth stays.
  r.frames(5, {kMod, kBak});
  EXPECT_FLOAT_EQ(r.bucket->angles().z, 0.f);
  EXPECT_NEAR(r.target->node().localEulerAngles().z, 0.f, 1e-3f);
}

}  // namespace
}  // namespace og::test
