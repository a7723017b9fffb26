/*
 * Drives two separate joints by the same rule: a held key chord steps the joint's stored angles,
 * and the step poses the node at once. The keys are polled by one template that gets each class's
 * two step methods as member pointers, so both classes must keep the field names KeyAB, KeyFOR and
 * KeyBAK. lateUpdate aims the piston halves after the joint has moved.
 */
#include "vehicles/backhoe/front_bucket.h"

#include "platform/audio/sound_emitter.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "vehicles/common/attachment_steps.h"
#include "vehicles/common/rear_arron.h"

namespace og {

namespace {
constexpr float kMovingPitch = 1.14f;

// Goes through the rear arm to its emitter on each call; if either is missing the pitch change is
// dropped.
void setPitch(const Ref<RearArron>& owner, float pitch) {
  if (const RearArron* r = owner.get())
    if (SoundEmitter* a = r->audioF.get()) a->pitch = pitch;
}

// The shared key rule of the two single joints: each direction steps while its chord is held,
// and its release alone puts the pitch back.
template <class C>
void keyedJoint(C& c, const Ref<RearArron>& sound, void (C::*forward)(), void (C::*back)()) {
  const Input* in = c.engine().input;
  if (!in) return;
  if (in->getKey(c.KeyAB) && in->getKey(c.KeyFOR)) {
    (c.*forward)();
    setPitch(sound, kMovingPitch);
  } else if (in->getKeyUp(c.KeyFOR)) {
    setPitch(sound, 1.f);
  }
  // Tested apart from the forward chord, so both can step in one frame. If KeyBAK is released
  // while forward is still held, the pitch drops to 1 for this frame and is raised to 1.14 again
  // in the next.
  if (in->getKey(c.KeyAB) && in->getKey(c.KeyBAK)) {
    (c.*back)();
    setPitch(sound, kMovingPitch);
  } else if (in->getKeyUp(c.KeyBAK)) {
    setPitch(sound, 1.f);
  }
}
}  // namespace

void FrontBucket::start() {
  if (target) myRotation = target->node().localEulerAngles();
}
void FrontBucket::Frontbucketfor() {
  // At speed 30 and a 0.02 s frame the change is 0.6 degrees; from 44.7 with maxValue 45 the joint
  // lands on 45.
  if (target)
    rotaryJointStep(target->node(), myRotation, static_cast<int32_t>(myRotAxis), speed * time().deltaTime, minValue,
                    maxValue);
}
void FrontBucket::Frontbucketrea() {
  if (target)
    rotaryJointStep(target->node(), myRotation, static_cast<int32_t>(myRotAxis), -speed * time().deltaTime, minValue,
                    maxValue);
}
void FrontBucket::update() { keyedJoint(*this, soundT, &FrontBucket::Frontbucketfor, &FrontBucket::Frontbucketrea); }
void FrontBucket::lateUpdate() { pistonPair(Pis1T.get(), Pis2T.get()); }

void Ticks::start() {
  if (target_Ticks) myRotation = target_Ticks->node().localEulerAngles();
}
void Ticks::Ticksup() {
  if (target_Ticks)
    rotaryJointStep(target_Ticks->node(), myRotation, static_cast<int32_t>(myRotAxis), speed * time().deltaTime,
                    minValue, maxValue);
}
void Ticks::Ticksdowen() {
  if (target_Ticks)
    rotaryJointStep(target_Ticks->node(), myRotation, static_cast<int32_t>(myRotAxis), -speed * time().deltaTime,
                    minValue, maxValue);
}
void Ticks::update() { keyedJoint(*this, soundR, &Ticks::Ticksup, &Ticks::Ticksdowen); }
void Ticks::lateUpdate() { pistonPair(Piston1A.get(), Piston2A.get()); }

}  // namespace og
