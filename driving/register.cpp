/*
 * Describes the driving components to the content registry. The three wheeled controllers share
 * one template that adds their common fields, operations and checks, and each then adds what it
 * alone has. The template works by member names, so a controller passed to it must declare every
 * member listed there under the same name.
 */
#include "driving/register.h"

#include "crane/key_controller.h"
#include "driving/car_controller_crane.h"
#include "driving/car_controller_ex.h"
#include "driving/car_controller_truck.h"
#include "driving/ui_speed_tractor.h"
#include "platform/core/engine.h"
#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {

// The fields every wheeled controller shares, from rg to starSCar, in declaration order.
template <class C>
void commonDrive(TypeBuilder<C>& t) {
  // Only the body is required; the other shared fields may be left out of the content, and the
  // check below covers how they must fit together.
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
  // Runs for each of the three controllers, on the finished set of fields, and reports the first
  // mismatch it meets.
  t.check([](const C& c) -> std::string {
    // Compares counts only: two front colliders with one model are refused, while two colliders
    // with three models pass.
    if (c.wheelsF.size() < c.WColForward.size()) return "wheelsF needs a model for every front wheel";
    if (c.wheelsB.size() < c.WColBack.size()) return "wheelsB needs a model for every rear wheel";
    // Tested only when both are set. The parent must be the body's own node, so a COM nested one
    // level deeper is refused.
    if (c.COM && c.rg && c.COM->node().parent() != &c.rg->object().node()) return "COM must be a direct child of the body";
    return "";
  });
  // Registered here so that both operations exist under the same names on every wheeled
  // controller.
  t.op("UpdateWheels", &C::UpdateWheels).op("SoundCar", &C::SoundCar);
}

}  // namespace

void registerDrivingComponents(Registry& r) {
  {
    auto t = r.add<CarControllerCrane>("CarControllerCrane");
    // Kept out of the shared part because CarControllerEX is registered without a
    // keyControllerScript. Adding it before commonDrive puts it ahead of the shared fields.
    t.field("keyControllerScript", &CarControllerCrane::keyControllerScript);
    commonDrive(t);
    t.field("SoundSus", &CarControllerCrane::SoundSus)
        .field("horn", &CarControllerCrane::horn)
        .field("keyHorn_Bool", &CarControllerCrane::keyHorn_Bool)
        .field("blockCarController", &CarControllerCrane::blockCarController);
  }
  {
    using T = CarControllerTruck;
    auto t = r.add<T>("CarControllerTruck");
    t.field("keyControllerScript", &T::keyControllerScript);
    // The controller type is deduced from the builder, so the shared fields are bound to this
    // class's own members.
    commonDrive(t);
    // The lift and suspension settings belong to the truck alone, as do the two lift operations at
    // the end of the chain.
    t.field("maxWheelCol", &T::maxWheelCol)
        .field("minWheelCol", &T::minWheelCol)
        .field("speedWheelCol", &T::speedWheelCol)
        .field("maxminWheel", &T::maxminWheel)
        .field("min_Bool", &T::min_Bool)
        .field("max_Bool", &T::max_Bool)
        .field("liftTruck_Bool", &T::liftTruck_Bool)
        .field("suspension", &T::suspension)
        .field("suspensionStop", &T::suspensionStop)
        .field("SoundSus", &T::SoundSus)
        .field("horn", &T::horn)
        .field("keyHorn_Bool", &T::keyHorn_Bool)
        .field("storUpTruck", &T::storUpTruck)
        .op("LiftTruck", &T::LiftTruck)
        .op("CheckLiftTruck", &T::CheckLiftTruck);
  }
  {
    auto t = r.add<CarControllerEX>("CarControllerEX");
    // This controller adds nothing of its own to the shared set.
    commonDrive(t);
  }
  r.add<UISpeedTractor>("UISpeedTractor");
}

}  // namespace og
