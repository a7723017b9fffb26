/*
 * Registers the members that the wheeled controllers have in common, so each type's own
 * registration need add only what is special to it. It is a template over the controller: a type
 * lacking one of these members fails to compile.
 */
#pragma once
// The content fields and operations every wheeled controller declares alike.

#include <string>

#include "platform/content/registry.h"
#include "platform/physics/rigid_body.h"

namespace og {

// The fields every wheeled controller shares, from rg to starSCar, in declaration order.
template <class C>
inline void commonDrive(TypeBuilder<C>& t) {
  t.field("rg", &C::rg, Required)
      .field("WColForward", &C::WColForward)
      .field("WColBack", &C::WColBack)
      .field("wheelsF", &C::wheelsF)
      .field("wheelsB", &C::wheelsB)
      .field("wheelOffset", &C::wheelOffset)
      .field("wheelRadius", &C::wheelRadius)
      .field("maxSteer", &C::maxSteer)
      .field("maxAccel", &C::maxAccel)
      .field("maxBrake", &C::maxBrake)
      .field("braking_on_the_go", &C::braking_on_the_go)
      .field("COM", &C::COM)
      .field("startPitch", &C::startPitch)
      .field("minPitch", &C::minPitch)
      .field("maxPitch", &C::maxPitch)
      .field("audioSourceCar", &C::audioSourceCar)
      .field("starSCar", &C::starSCar);
  // Spare models are accepted: two front wheels pass with three entries in wheelsF but fail with
  // one. The COM test applies only when both COM and rg are set, and it compares the immediate
  // parent, so a grandchild of the body fails.
  t.check([](const C& c) -> std::string {
    if (c.wheelsF.size() < c.WColForward.size()) return "wheelsF needs a model for every front wheel";
    if (c.wheelsB.size() < c.WColBack.size()) return "wheelsB needs a model for every rear wheel";
    if (c.COM && c.rg && c.COM->node().parent() != &c.rg->object().node()) return "COM must be a direct child of the body";
    return "";
  });
  t.op("UpdateWheels", &C::UpdateWheels).op("SoundCar", &C::SoundCar);
}

}  // namespace og
