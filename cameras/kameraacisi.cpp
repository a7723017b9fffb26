/*
 * Copies one slider-fed distance into two chase cameras on every update, skipping unset ones.
 */
#include "cameras/kameraacisi.h"

#include "kit/chase_camera.h"

namespace og {

void kameraacisi::update() {
  if (ChaseCamera* c = kamerakamyon.get()) c->distance = deger;
  if (ChaseCamera* c = kameravinc.get()) c->distance = deger;
}

void kameraacisi::setvolume(float vol) { deger = vol; }

}  // namespace og
