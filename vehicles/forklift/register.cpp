#include "vehicles/forklift/register.h"

#include "platform/content/registry.h"
#include "vehicles/forklift/moveliftcar.h"

namespace og {

void registerForkliftComponents(Registry& r) {
  using M = Moveliftcar;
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
