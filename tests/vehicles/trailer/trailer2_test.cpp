/*
 * Tests the second trailer from two sides: the covers that the Trailer2 component swings on a key,
 * and the power panel's swap that puts the trailer in place of two other objects. The cover test
 * reads the target rotations right after the press, then lets frames run until the covers have
 * glided there. The swap tests use SwapRig and call the panel directly, setting its flags by hand
 * in place of a running engine or a coupled trailer.
 */
#include <gtest/gtest.h>

#include "controls/key_controller.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/scene_rig.h"
#include "vehicles/power_panel/on_off_truck_crane.h"
#include "vehicles/trailer/trailer.h"
#include "vehicles/trailer/trailer2.h"

namespace og::test {
namespace {

constexpr KeyCode kCovers = KeyCode::N;

// Angle in degrees of the single turn that takes a to b. For example, from the identity to 80
// degrees about z the product has w = cos 40, which glm::angle reads back as 80; normalising first
// keeps w a valid cosine.
float angleBetween(Quat a, Quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

TEST(Trailer2, CoversSwingOpenAndTwoPressesBringThemBackToRest) {
  SceneRig r;
  r.scene->beginLoad();
  auto& keys = r.object("Keys").addComponent<KeyController>();
  keys.openTrailer = kCovers;
  SceneObject& t = r.object("Trailer2");
  auto& covers = t.addComponent<Trailer2>();
  covers.keyControllerScript = &keys;
  SceneObject* c[3] = {&r.object("Left", &t), &r.object("Right", &t), &r.object("Back", &t)};
  c[2]->node().setLocalRotation(Euler(0.f, 180.f, 0.f));  // a rest pose that is not the identity
  const Quat rest[3] = {identityQuat(), identityQuat(), Euler(0.f, 180.f, 0.f)};
  covers.cover0 = c[0];
  covers.cover1 = c[1];
  covers.cover2 = c[2];
  // Three different angles, so a cover that took another's setting would miss its target.
  covers.angelFB_coverLeft = 80.f;
  covers.angelFB_coverRight = 70.f;
  covers.angelFB_coverBack = 90.f;
  r.scene->endLoad();
  r.frame({kCovers});
  EXPECT_FALSE(covers.a);
  // Left opens by -80 about z, right by +70 about z, back by -90 about -x.
  EXPECT_NEAR(angleBetween(covers.tRotation_coverLeft, AngleAxis(-80.f, Vec3(0, 0, 1))), 0.f, 0.01f);
  EXPECT_NEAR(angleBetween(covers.tRotation_coverRight, AngleAxis(70.f, Vec3(0, 0, 1))), 0.f, 0.01f);
  // The turn is applied on top of the rest pose. For the side covers that pose is the identity and
  // drops out; for the back cover it has to be kept.
  EXPECT_NEAR(angleBetween(covers.tRotation_coverBack, rest[2] * AngleAxis(-90.f, Vec3(-1, 0, 0))), 0.f, 0.01f);
  // Targets are set in the frame of the press, but the covers approach them gradually, hence the
  // many frames and the wider tolerance of 0.5 instead of 0.01 degrees.
  r.frames(150);
  EXPECT_NEAR(angleBetween(c[0]->node().localRotation(), covers.tRotation_coverLeft), 0.f, 0.5f) << "glided open";
  r.frame({kCovers});
  EXPECT_TRUE(covers.a);
  r.frames(150);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(angleBetween(c[i]->node().localRotation(), rest[i]), 0.f, 0.5f) << "cover " << i;
}

// The power panel's swap of the second trailer, with the first trailer's coupling flag.
struct SwapRig : SceneRig {
  ONOFFTruckCrane* power = nullptr;
  Trailer* first = nullptr;
  SceneObject* dop[2] = {};
  SceneObject* second = nullptr;
  Image* image = nullptr;
  Image* frameImage = nullptr;
  Text* label = nullptr;

  SwapRig() {
    scene->beginLoad();
    power = &object("Power").addComponent<ONOFFTruckCrane>();
    first = &object("Trailer").addComponent<Trailer>();
    dop[0] = &object("Dop1");
    dop[1] = &object("Dop2");
    second = &object("Trailer2", false);
    image = &object("Image").addComponent<Image>();
    frameImage = &object("Frame").addComponent<Image>();
    image->setEnabled(false);
    frameImage->setEnabled(false);
    label = &object("Label").addComponent<Text>();
    label->setEnabled(false);
    power->dop1 = dop[0];
    power->dop2 = dop[1];
    power->trailer2 = second;
    power->trailerTruck = first;
    power->trailer2Image = image;
    power->iconFrame = frameImage;
    power->trailer2Label = label;
    scene->endLoad();
    frame();
  }
  // The swap counts as done only when the second trailer is active and both dop objects are
  // inactive.
  bool in() const { return second->activeSelf() && !dop[0]->activeSelf() && !dop[1]->activeSelf(); }
};

TEST(SecondTrailer, ComesInOnlyWithTheEngineRunningAndTheFirstTrailerOff) {
  struct Case {
    const char* what;
    bool engineOn;
    bool firstCoupled;
    bool withFirst;
    bool comesIn;
  } cases[] = {
      {"engine on, first trailer off", true, false, true, true},
      {"engine off", false, false, true, false},
      {"first trailer coupled", true, true, true, false},
      {"no first trailer set", true, false, false, false},
  };
  // A new rig for each case, because OnTrailer2 toggles and would otherwise start from the state
  // the last case left.
  for (const Case& c : cases) {
    SwapRig r;
    // Both flags are inverted: startTruck_Bool is true with the engine off, key_joinTrailer_Bool
    // is true with the trailer uncoupled.
    r.power->startTruck_Bool = !c.engineOn;
    r.first->key_joinTrailer_Bool = !c.firstCoupled;
    if (!c.withFirst) r.power->trailerTruck = Ref<Trailer>();
    r.power->OnTrailer2();
    EXPECT_EQ(r.in(), c.comesIn) << c.what;
    // OnTrailer2_Bool is true while the second trailer is out, so a refused call must leave it
    // true.
    EXPECT_EQ(r.power->OnTrailer2_Bool, !c.comesIn) << c.what;
  }
}

// The conditions guard only the way in. The second call to each toggle comes with the engine off
// and still takes the trailer out and hides the images; a third image call would show them again,
// and that one is refused.
TEST(SecondTrailer, GoesOutAndImagesHideWithoutConditions) {
  SwapRig r;
  r.power->startTruck_Bool = false;
  r.power->OnTrailer2();
  r.power->OnImageOnTraile();
  ASSERT_TRUE(r.in());
  ASSERT_TRUE(r.image->enabled() && r.frameImage->enabled());
  EXPECT_TRUE(r.label->enabled()) << "the button names its trailer while it shows";
  r.power->startTruck_Bool = true;  // engine off, first trailer coupled: neither matters now
  r.first->key_joinTrailer_Bool = false;
  r.power->OnTrailer2();
  EXPECT_FALSE(r.second->activeSelf());
  EXPECT_TRUE(r.dop[0]->activeSelf() && r.dop[1]->activeSelf());
  r.power->OnImageOnTraile();
  EXPECT_FALSE(r.image->enabled() || r.frameImage->enabled() || r.label->enabled());
  r.power->OnImageOnTraile();  // engine off: stays hidden
  EXPECT_FALSE(r.image->enabled());
  EXPECT_TRUE(r.power->OnImageOnTraile2);
}

}  // namespace
}  // namespace og::test
