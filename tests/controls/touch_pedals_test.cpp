#include <gtest/gtest.h>

#include "controls/touch_pedals.h"
#include "platform/input/input.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

// A held pedal reads as its arrow key until let go, and no longer than its level lasts.
TEST(TouchPedals, AHeldPedalLastsUntilReleasedOrItsSceneGoes) {
  SceneRig r;
  auto& pedals = r.object("Pedals").addComponent<TouchPedals>();
  r.frames(2);
  pedals.gaz();
  pedals.sol();
  r.frames(30);
  EXPECT_EQ(r.input.getAxisRaw("Vertical"), 1.f);
  EXPECT_EQ(r.input.getAxisRaw("Horizontal"), -1.f);
  pedals.gazdur();
  r.frames(2);
  EXPECT_EQ(r.input.getAxisRaw("Vertical"), 0.f);
  EXPECT_EQ(r.input.getAxisRaw("Horizontal"), -1.f) << "steering is held on";
  r.newScene("menu");
  r.frames(2);
  EXPECT_EQ(r.input.getAxisRaw("Horizontal"), 0.f) << "a button held as the level went keeps steering";
}

}  // namespace
}  // namespace og::test
