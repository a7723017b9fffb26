/*
 * Swings three covers between shut and open. start takes the resting rotations as targets, a key
 * press turns the targets at once, and every update glides the covers after them, so a press in
 * mid-swing simply reverses from the current pose.
 */
#include "vehicles/trailer/trailer2.h"

#include "controls/key_controller.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace og {

namespace {
constexpr Vec3 kSideHinge{0.f, 0.f, 1.f};
constexpr Vec3 kBackHinge{-1.f, 0.f, 0.f};

// A missing cover gets the identity, so the later target arithmetic stays valid.
Quat localRotationOf(const Ref<SceneObject>& o) { return o ? o->node().localRotation() : identityQuat(); }
}  // namespace

void Trailer2::start() {
  tRotation_coverLeft = localRotationOf(cover0);
  tRotation_coverRight = localRotationOf(cover1);
  tRotation_coverBack = localRotationOf(cover2);
}

void Trailer2::update() {
  const KeyController* k = keyControllerScript.get();
  const Input* in = engine().input;
  if (k && in && k->openTrailer != KeyCode::None && in->getKeyDown(k->openTrailer)) {
    // Opening and shutting turn by the same angles, so every second press is back at rest.
    const float s = a ? 1.f : -1.f;
    // The turn is multiplied on the right, so the hinge axis is the cover's own. With an angle of
    // 90 the first press turns the left cover by -90 and the second by +90; the right cover
    // mirrors it.
    tRotation_coverLeft = tRotation_coverLeft * AngleAxis(-s * angelFB_coverLeft, kSideHinge);
    tRotation_coverRight = tRotation_coverRight * AngleAxis(s * angelFB_coverRight, kSideHinge);
    tRotation_coverBack = tRotation_coverBack * AngleAxis(-s * angelFB_coverBack, kBackHinge);
    a = !a;
  }
  const float f = smooth * 10.f * time().deltaTime;
  auto glide = [f](const Ref<SceneObject>& cover, Quat target) {
    // Covers a share of the remaining way, about 6 percent in a 0.02 s frame, so the motion slows
    // toward the target.
    if (SceneObject* c = cover.get()) c->node().setLocalRotation(Lerp(c->node().localRotation(), target, f));
  };
  glide(cover0, tRotation_coverLeft);
  glide(cover1, tRotation_coverRight);
  glide(cover2, tRotation_coverBack);
}

}  // namespace og
