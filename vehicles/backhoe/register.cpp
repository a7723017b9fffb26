/*
 * Binds text names to the public fields and operations of three components, one block for each
 * type. The names are separate strings, so renaming a C++ member leaves the registered name as it
 * was, while changing a string breaks content that uses it. The angles the components keep while
 * running are private and are not registered.
 */
#include "vehicles/backhoe/register.h"

#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "vehicles/backhoe/front_arrow.h"
#include "vehicles/backhoe/front_bucket.h"
#include "vehicles/common/rear_arron.h"

namespace og {

void registerBackhoeComponents(Registry& r) {
  {
    using T = FrontArrow;
    // The button operations come in pairs, one setting a held flag and one clearing it; with only
    // the first of a pair wired, the joint would go on stepping every frame. OnValueChanged
    // differs in taking a float. A value given to audioF is replaced in start by the emitter
    // lookup on the component's own object.
    r.add<T>("FrontArrow")
        .field("KeyFOR1", &T::KeyFOR1).field("KeyAB1", &T::KeyAB1).field("KeyBAK1", &T::KeyBAK1)
        .field("KeyFOR2", &T::KeyFOR2).field("KeyAB2", &T::KeyAB2).field("KeyBAK2", &T::KeyBAK2)
        .field("Det", &T::Det).field("arm", &T::arm).field("plate", &T::plate)
        .field("armSpeed", &T::armSpeed).field("plateSpeed", &T::plateSpeed)
        .field("minArmAngle", &T::minArmAngle).field("maxArmAngle", &T::maxArmAngle)
        .field("minPlateAngle", &T::minPlateAngle).field("maxPlateAngle", &T::maxPlateAngle)
        .field("Pis1T", &T::Pis1T).field("Pis2T", &T::Pis2T).field("Pis1J", &T::Pis1J).field("Pis2J", &T::Pis2J)
        .field("Pis1K", &T::Pis1K).field("Pis2K", &T::Pis2K).field("Pis1H", &T::Pis1H).field("Pis2H", &T::Pis2H)
        .field("Pis1C", &T::Pis1C).field("Pis2C", &T::Pis2C).field("audioF", &T::audioF)
        .op("indirbuton", &T::indirbuton).op("indirbutondur", &T::indirbutondur)
        .op("kaldirbuton", &T::kaldirbuton).op("kaldirbutondur", &T::kaldirbutondur)
        .op("butononkovakaldir", &T::butononkovakaldir).op("butononkovakaldirdur", &T::butononkovakaldirdur)
        .op("butononkovaindir", &T::butononkovaindir).op("butononkovaindirdur", &T::butononkovaindirdur)
        .op("OnValueChanged", &T::OnValueChanged);
  }
  {
    using T = FrontBucket;
    // soundT refers to a RearArron component, not to an emitter. The two operations make one step
    // per call without looking at the keys, still scaled by the frame time and clamped to the
    // limits.
    r.add<T>("FrontBucket")
        .field("Pis1T", &T::Pis1T).field("Pis2T", &T::Pis2T)
        .field("KeyFOR", &T::KeyFOR).field("KeyAB", &T::KeyAB).field("KeyBAK", &T::KeyBAK)
        .field("speed", &T::speed).field("minValue", &T::minValue).field("maxValue", &T::maxValue)
        .field("target", &T::target).field("myRotAxis", &T::myRotAxis).field("soundT", &T::soundT)
        .op("Frontbucketfor", &T::Frontbucketfor).op("Frontbucketrea", &T::Frontbucketrea);
  }
  {
    using T = Ticks;
    // Built like FrontBucket, but the target, sound and piston fields have other names, so field
    // data for one does not fit the other.
    r.add<T>("Ticks")
        .field("Piston1A", &T::Piston1A).field("Piston2A", &T::Piston2A)
        .field("KeyFOR", &T::KeyFOR).field("KeyAB", &T::KeyAB).field("KeyBAK", &T::KeyBAK)
        .field("speed", &T::speed).field("minValue", &T::minValue).field("maxValue", &T::maxValue)
        .field("target_Ticks", &T::target_Ticks).field("myRotAxis", &T::myRotAxis).field("soundR", &T::soundR)
        .op("Ticksup", &T::Ticksup).op("Ticksdowen", &T::Ticksdowen);
  }
}

}  // namespace og
