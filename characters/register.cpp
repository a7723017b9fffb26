#include "characters/register.h"

#include "characters/character_control.h"
#include "platform/content/registry.h"

namespace og {

void registerCharacterComponents(Registry& r) {
  r.add<CharacterControl>("CharacterControl")
      .field("speed", &CharacterControl::speed)
      .field("sensitivity", &CharacterControl::sensitivity)
      .field("xRotation", &CharacterControl::xRotation);
}

}  // namespace og
