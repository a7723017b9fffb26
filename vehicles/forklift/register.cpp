/*
 * Binds the forklift's two slide components to the content registry by string name, pairing each
 * name with a member pointer: fields for settings and references, ops for methods callable by
 * name.
 */
#include "vehicles/forklift/register.h"

#include "platform/content/registry.h"
#include "vehicles/common/rear_arron.h"
#include "vehicles/forklift/front_lift.h"
#include "vehicles/forklift/moveliftcar.h"

namespace og {

void registerForkliftComponents(Registry& r) {
  {
    using F = FrontLift;
    // The strings are separate from the C++ names, so renaming a member does not rename its entry.
    // The four lift ops move one side by a single frame's step per call, while the button ops only
    // set or clear a held flag that update() acts on.
    r.add<F>("FrontLift")
        .field("targetA_L", &F::targetA_L)
        .field("targetB_R", &F::targetB_R)
        .field("speed", &F::speed)
        .field("KeyFOR_L", &F::KeyFOR_L)
        .field("KeyAB_L", &F::KeyAB_L)
        .field("KeyBAK_L", &F::KeyBAK_L)
        .field("forwardPos_L", &F::forwardPos_L)
        .field("rearPos_L", &F::rearPos_L)
        .field("KeyFOR_R", &F::KeyFOR_R)
        .field("KeyAB_R", &F::KeyAB_R)
        .field("KeyBAK_R", &F::KeyBAK_R)
        .field("forwardPos_R", &F::forwardPos_R)
        .field("rearPos_R", &F::rearPos_R)
        .field("soundG", &F::soundG)
        .op("FrontliftupL", &F::FrontliftupL)
        .op("FrontliftdowenL", &F::FrontliftdowenL)
        .op("FrontliftupR", &F::FrontliftupR)
        .op("FrontliftdowenR", &F::FrontliftdowenR)
        .op("kaldirbuton", &F::kaldirbuton)
        .op("kaldirbutondur", &F::kaldirbutondur)
        .op("indirbuton", &F::indirbuton)
        .op("indirbutondur", &F::indirbutondur);
  }
  using M = Moveliftcar;
  // Only the button handlers are ops here, since the stepping methods are private.
  r.add<M>("Moveliftcar")
      .field("target", &M::target, Required)
      .field("speed", &M::speed)
      .field("Key1", &M::Key1)
      .field("Key2", &M::Key2)
      .field("forwardPos", &M::forwardPos)
      .field("rearPos", &M::rearPos)
      .op("indirbuton", &M::indirbuton)
      .op("indirbutondur", &M::indirbutondur)
      .op("kaldirbuton", &M::kaldirbuton)
      .op("kaldirbutondur", &M::kaldirbutondur);
}

}  // namespace og
