// A load hanging from the shipped crane truck, pushed sideways: its swing dies away at the rope's
// damping ratio whatever the load and the rope's length, faster with the player's easy-swing
// preference, which holds from the step it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/shipped_crane_rig.h"
#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/truck_crane/hook_crane.h"

namespace og::test {
namespace {

constexpr float kPi = 3.14159265f;

// The crane on its outriggers, slewed to the side with the boom at 40 degrees, and a crate tied
// to its hook on `rope` metres of rope, hanging still.
struct HangingLoad : ShippedCraneRig {
  CraneController* crane = nullptr;
  HookCrane* hook = nullptr;
  RigidBody* hookBody = nullptr;
  RigidBody* load = nullptr;

  HangingLoad(float mass, float rope) : ShippedCraneRig("swing") {
    crane = truck->getComponent<CraneController>();
    crane->ayaklariactir();
    crane->ayakgenisac();
    frames(200);
    crane->ayaklaractirdur();
    crane->ayakgenisacdur();
    crane->rotationCrane->node().setLocalRotation(Euler(Vec3(0.f, 90.f, 0.f)));
    crane->arrow0->node().setLocalEulerAngles(Vec3(40.f, 0.f, 0.f));
    frames(5);
    crane->limitHook = rope;
    crane->hokac();
    hook = crane->hookCraneScript.get();
    hook->UpDownHook();
    frames(150);
    hookBody = hook->object().getComponent<RigidBody>();
    // The yard's crate: its drag, its size, tied on as the attach key ties it.
    scene->beginLoad();
    SceneObject& crate = object("Crate");
    crate.node().setPosition(hook->object().node().position() - Vec3(0.f, 0.9f, 0.f));
    load = &crate.addComponent<RigidBody>();
    load->mass = mass;
    load->drag = 0.1f;
    load->angularDrag = 0.5f;
    crate.addComponent<BoxCollider>().size = Vec3(1.2f);
    scene->endLoad();
    crate.addComponent<FixedJoint>().connectedBody = hookBody;
    hook->attach(*load);
    frames(250);
  }

  Vec3 tip() const { return crane->arrowToHook->node().position(); }

  // Pushed across the boom at 1 m/s and left a swing to settle into it (the push does not turn
  // the hook with the rope), then the largest offset from under the tip in each of `periods`
  // swings, as a share of the first.
  std::vector<float> swing(int periods) {
    const Vec3 across(0.f, 0.f, 1.f);
    load->setVelocity(across);
    hookBody->setVelocity(across);
    measure(1);
    return measure(periods);
  }
  std::vector<float> measure(int periods) {
    const float length = glm::length(tip() - load->worldCenterOfMass());
    const int frames = int(std::lround(2.f * kPi * std::sqrt(length / 9.81f) / 0.02f));
    std::vector<float> peaks;
    for (int p = 0; p < periods; ++p) {
      float peak = 0.f;
      for (int i = 0; i < frames; ++i) {
        frame();
        peak = std::max(peak, std::abs(load->worldCenterOfMass().z - tip().z));
      }
      peaks.push_back(peak);
    }
    const float first = peaks.front() > 0.f ? peaks.front() : 1.f;
    for (float& p : peaks) p /= first;
    return peaks;
  }
};

// Amplitude after n periods is exp(−2π·ζ·n): at the shipped 4 % about 0.47 after three swings,
// at the easy 15 % about 0.15 after two. The ranges hold ζ within 2.5–6 % and 10–21 %; the
// hook's release drag alone (some 20 % under a crate) would leave 0.02 after three.
TEST(LoadSwing, DiesAwayAtTheRopesDampingRatioForEveryLoadAndRope) {
  struct Case {
    const char* what;
    float mass, rope;
    bool easy;
    int after;
    float lo, hi;
  };
  const Case cases[] = {
      {"400 kg, short rope", 400.f, 2.f, false, 3, 0.32f, 0.62f},
      {"400 kg, long rope", 400.f, 5.f, false, 3, 0.32f, 0.62f},
      {"2.6 t, long rope", 2600.f, 5.f, false, 3, 0.32f, 0.62f},
      {"400 kg, long rope, easy", 400.f, 5.f, true, 2, 0.07f, 0.28f},
      {"400 kg, short rope, easy", 400.f, 2.f, true, 2, 0.07f, 0.28f},
      {"2.6 t, long rope, easy", 2600.f, 5.f, true, 2, 0.07f, 0.28f},
      {"2.6 t, short rope, easy", 2600.f, 2.f, true, 2, 0.07f, 0.28f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HangingLoad h(c.mass, c.rope);
    if (c.easy) h.prefs->setInt("EasySwing", 3);
    const std::vector<float> a = h.swing(c.after + 1);
    EXPECT_GT(a[1], c.easy ? 0.25f : 0.7f) << "still swinging after one period";
    EXPECT_GT(a[c.after], c.lo);
    EXPECT_LT(a[c.after], c.hi);

  }
}

TEST(LoadSwing, TheEasySettingTakesHoldMidSwing) {
  HangingLoad h(400.f, 5.f);
  EXPECT_GT(h.swing(2)[1], 0.7f);
  h.prefs->setInt("EasySwing", 3);
  EXPECT_LT(h.measure(3)[2], 0.28f) << "two periods at the easy ratio";
  h.prefs->setInt("EasySwing", 0);
  EXPECT_GT(h.swing(2)[1], 0.7f) << "and back";
}

// Only a tied-on load swings at the rope's ratio: the bare hook keeps the drag the release gave
// it, before a load and after one is untied.
TEST(LoadSwing, TheBareHookKeepsItsReleaseDrag) {
  HangingLoad h(400.f, 5.f);
  EXPECT_LT(h.hookBody->drag, 1.f) << "a crate on the hook";
  h.hook->detach(*h.load);
  h.frames(2);
  EXPECT_FLOAT_EQ(h.hookBody->drag, 2.f);
}

}  // namespace
}  // namespace og::test
