/*
 * Blinks whichever of two lamps lies nearer the target. startSequence stores the lamps' objects,
 * SetTarget supplies the target, and update compares the distances each frame to pick a blinking
 * routine. fLeft and fRight record the side in use, so a routine is started on a change of side
 * and not on every frame.
 */
#include "missions/flash_light.h"

#include "missions/mission_platform.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"

namespace og {

void FlashLight::start() { startRoutine("Start", startSequence()); }

Routine FlashLight::startSequence() {
  co_await endOfFrame();
  // With fewer than two lamps tLeft and tRight stay empty, and update returns before measuring.
  if (flashLights.size() < 2) {
    logLine("needs two lamps, left and right");
    co_return;
  }
  if (Light* l = lamp(0)) tLeft = &l->object();
  if (Light* r = lamp(1)) tRight = &r->object();
}

void FlashLight::SetTarget(Node* newTarget) { tTarget = newTarget ? &newTarget->object() : nullptr; }

void FlashLight::update() {
  SceneObject* target = tTarget.get();
  if (!target || !isActive) return;
  SceneObject* left = tLeft.get();
  SceneObject* right = tRight.get();
  if (!left || !right) return;
  const Vec3 at = target->node().position();
  distanceLeft = glm::distance(left->node().position(), at);
  distanceRight = glm::distance(right->node().position(), at);
  // The nearer lamp wins: 5.2 from the left and 4.8 from the right starts RightFlashing.
  if (distanceLeft > distanceRight) {
    if (!fRight) startRoutine("RightFlashing", RightFlashing());
  } else if (distanceLeft < distanceRight) {
    if (!fLeft) startRoutine("LeftFlashing", LeftFlashing());
  } else {
    stopRoutine("RightFlashing");
    stopRoutine("LeftFlashing");
    // Forget the side, so the blinking starts again once the target moves off the middle.
    fRight = false;
    fLeft = false;
    log().game("Cancel");
  }
}

Routine FlashLight::RightFlashing() {
  // The other side's loop must end first, or both lamps would blink. It may stop while its lamp is
  // lit, so that lamp is darkened below.
  stopRoutine("LeftFlashing");
  fRight = true;
  fLeft = false;
  if (Light* l = lamp(0)) setIntensity(*l, 0.f);
  for (;;) {
    if (Light* r = lamp(1)) setIntensity(*r, 0.f);
    co_await seconds(flashTime);
    if (Light* r = lamp(1)) setIntensity(*r, 1.f);
    co_await seconds(flashTime);
  }
}

Routine FlashLight::LeftFlashing() {
  stopRoutine("RightFlashing");
  fLeft = true;
  fRight = false;
  if (Light* r = lamp(1)) setIntensity(*r, 0.f);
  for (;;) {
    if (Light* l = lamp(0)) setIntensity(*l, 0.f);
    co_await seconds(flashTime);
    if (Light* l = lamp(0)) setIntensity(*l, 1.f);
    co_await seconds(flashTime);
  }
}

Light* FlashLight::lamp(size_t i) const { return i < flashLights.size() ? flashLights[i].get() : nullptr; }

}  // namespace og
