/*
 * Ties the two on-foot component types to the names content uses, with their settable fields.
 */
#include "characters/register.h"

#include "characters/character_control.h"
#include "characters/walk_switch.h"
#include "platform/content/registry.h"
#include "platform/render/camera.h"

namespace og {

void registerCharacterComponents(Registry& r) {
  r.add<CharacterControl>("CharacterControl")
      .field("speed", &CharacterControl::speed)
      .field("sensitivity", &CharacterControl::sensitivity)
      .field("xRotation", &CharacterControl::xRotation);
  // The worker is marked Required, since Toggle does nothing without it; the vehicle camera may be
  // left out.
  r.add<WalkSwitch>("WalkSwitch")
      .field("worker", &WalkSwitch::worker, Required)
      .field("vehicleCamera", &WalkSwitch::vehicleCamera)
      .field("key", &WalkSwitch::key)
      .op("Toggle", &WalkSwitch::Toggle);
}

}  // namespace og
