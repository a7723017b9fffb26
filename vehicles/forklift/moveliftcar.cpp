#include "vehicles/forklift/moveliftcar.h"

#include "platform/core/engine.h"
#include "vehicles/common/attachment_steps.h"

namespace og {

void Moveliftcar::slide(Vec3 to) {
  SceneObject* car = target.get();
  if (!car) return;
  slideStep(car->node(), to, speed * time().deltaTime);
}

void Moveliftcar::indir() { slide(forwardPos); }
void Moveliftcar::kaldir() { slide(rearPos); }

void Moveliftcar::update() {
  // A held button and a held key of the same direction each take their step.
  if (pressing_) indir();
  if (presiki_) kaldir();
  const Input* in = engine().input;
  if (!in) return;
  if (in->getKey(Key1)) slide(forwardPos);
  if (in->getKey(Key2)) slide(rearPos);
}

}  // namespace og
