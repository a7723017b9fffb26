#include <gtest/gtest.h>

#include "tests/support/scene_rig.h"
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
  r.car->node().setLocalPosition(Vec3(0.f, 1.995f, 0.f));
  r.frames(3, {KeyCode::PageUp});
  EXPECT_EQ(r.car->node().localPosition(), Vec3(0.f, 2.f, 0.f)) << "lands on the top end, no overshoot";
  r.frame({KeyCode::PageDown});
  EXPECT_NEAR(r.height(), 1.99f, 1e-5f) << "the other direction moves it back in the next frame";

  r.lift->indirbuton();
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
  r.car->node().setLocalPosition(Vec3(0.3f, 1.f, 0.4f));  // 0.5 m off to the side
  r.frame({KeyCode::PageDown});
  const Vec3 p = r.car->node().localPosition();
  const Vec3 dir = glm::normalize(Vec3(-0.3f, -1.f, -0.4f));
  EXPECT_NEAR(glm::length(p - (Vec3(0.3f, 1.f, 0.4f) + dir * 0.01f)), 0.f, 1e-6f);
}

TEST(Moveliftcar, NoTargetDoesNothing) {
  LiftCarRig r;
  r.lift->target = nullptr;
  r.lift->kaldirbuton();
  r.frames(2, {KeyCode::PageUp});
  EXPECT_EQ(r.height(), 0.f);
}

}  // namespace
}  // namespace og::test
