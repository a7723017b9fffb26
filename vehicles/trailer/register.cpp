/*
 * Describes the two trailer components, Trailer and Trailer2, to the content registry. Each gets
 * its own chain of names and member pointers, and the chains do not depend on each other. Besides
 * settings, both expose running state such as rotValue, dist or the cover targets, part of which
 * the components rebuild in start.
 */
#include "vehicles/trailer/register.h"

#include "controls/key_controller.h"
#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/image.h"
#include "vehicles/power_panel/on_off_truck_crane.h"
#include "vehicles/trailer/trailer.h"
#include "vehicles/trailer/trailer2.h"

namespace og {

void registerTrailerComponents(Registry& r) {
  using T = Trailer;
  // Required covers the four references that coupling rests on: keys, power panel, truck body and
  // joint. The component still tests each for null before use, except truck, which it only hands
  // to the joint.
  r.add<T>("Trailer")
      .field("keyControllerScript", &T::keyControllerScript, Required)
      .field("oNOFFTruckCraneScript", &T::oNOFFTruckCraneScript, Required)
      .field("wTransform", &T::wTransform)
      .field("wCol", &T::wCol)
      .field("centerOfMass", &T::centerOfMass)
      .field("motorTrailer", &T::motorTrailer)
      .field("rotValue", &T::rotValue)
      .field("iconPoint", &T::iconPoint)
      .field("pointTruck", &T::pointTruck)
      .field("pointTrailer", &T::pointTrailer)
      .field("dist", &T::dist)
      .field("onKey", &T::onKey)
      .field("key_joinTrailer_Bool", &T::key_joinTrailer_Bool)
      .field("truck", &T::truck, Required)
      .field("trailerJoint", &T::trailerJoint, Required)
      .field("standTrailer", &T::standTrailer)
      .field("standTrailer_UP", &T::standTrailer_UP)
      .field("standTrailer_DOWN", &T::standTrailer_DOWN)
      .field("soundTrailer", &T::soundTrailer)
      .field("soundTrailer_Clip", &T::soundTrailer_Clip)
      .op("JointTrailerTruckON", &T::JointTrailerTruckON)
      .op("JointTrailerTruckOFF", &T::JointTrailerTruckOFF)
      .op("WheelTrailer", &T::WheelTrailer);
  using T2 = Trailer2;
  // The private smooth cannot be named here, so the glide rate stays fixed in the class. The three
  // tRotation targets are overwritten in start with the covers' resting rotations, so values set
  // before that do not last.
  r.add<T2>("Trailer2")
      .field("keyControllerScript", &T2::keyControllerScript, Required)
      .field("cover0", &T2::cover0)
      .field("cover1", &T2::cover1)
      .field("cover2", &T2::cover2)
      .field("angelFB_coverLeft", &T2::angelFB_coverLeft)
      .field("angelFB_coverRight", &T2::angelFB_coverRight)
      .field("angelFB_coverBack", &T2::angelFB_coverBack)
      .field("tRotation_coverLeft", &T2::tRotation_coverLeft)
      .field("tRotation_coverRight", &T2::tRotation_coverRight)
      .field("tRotation_coverBack", &T2::tRotation_coverBack)
      .field("a", &T2::a);
}

}  // namespace og
