/*
 * Describes CarControllerTruck to the content registry: its key controller first, then the drive
 * fields shared between vehicles, then the truck's own lift, suspension sound and horn settings.
 */
#include "vehicles/tow_truck/register.h"

#include "controls/key_controller.h"
#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "vehicles/common/drive_fields.h"
#include "vehicles/tow_truck/car_controller_truck.h"

namespace og {

void registerTowTruckComponents(Registry& r) {
  {
    using T = CarControllerTruck;
    // The builder is kept in a named variable because commonDrive takes it as an argument, which
    // splits the chain in two.
    auto t = r.add<T>("CarControllerTruck");
    t.field("keyControllerScript", &T::keyControllerScript);
    commonDrive(t);
    // LiftTruck and CheckLiftTruck are registered as separate ops: the first moves the wheels
    // without looking at the bounds, and only the second refreshes min_Bool and max_Bool.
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
}

}  // namespace og
