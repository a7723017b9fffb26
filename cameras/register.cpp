/*
 * Ties the camera component types to the names that content uses for them. Each add call names a
 * type and chains its fields by member pointer, and op does the same for methods to be called by
 * name. The calls only describe the types; no component is created here.
 */
#include "cameras/register.h"

#include "cameras/camera_move.h"
#include "cameras/camera_orbit_car.h"
#include "cameras/camera_orbit_ex.h"
#include "cameras/drag_camera.h"
#include "cameras/kameraacisi.h"
#include "cameras/menu_camera.h"
#include "cameras/mirror_reflection.h"
#include "cameras/top_down_camera.h"
#include "kit/chase_camera.h"
#include "controls/key_controller.h"
#include "platform/core/engine.h"
#include "platform/content/registry.h"

namespace og {

// The strings are separate from the C++ identifiers, so renaming a member leaves its string as it
// was, and changing a string breaks content that uses the old one.
void registerCameraComponents(Registry& r) {
  r.add<CameraOrbitCar>("CameraOrbitCar")
      .field("keyControllerScript", &CameraOrbitCar::keyControllerScript, Required)
      .field("truckCam", &CameraOrbitCar::truckCam)
      .field("craneCam", &CameraOrbitCar::craneCam)
      .field("distance", &CameraOrbitCar::distance)
      .field("cameraCraneTruck", &CameraOrbitCar::cameraCraneTruck);
  {
    using C = CameraMove;
    r.add<C>("CameraMove")
        .field("target", &C::target)
        .field("distance", &C::distance)
        .field("cameraSpeed", &C::cameraSpeed)
        .field("xSpeed", &C::xSpeed)
        .field("ySpeed", &C::ySpeed)
        .field("pinchSpeed", &C::pinchSpeed)
        .field("yMinLimit", &C::yMinLimit)
        .field("yMaxLimit", &C::yMaxLimit)
        .field("minDistance", &C::minDistance)
        .field("maxDistance", &C::maxDistance)
        .field("canDrag", &C::canDrag)
        .field("isGarage", &C::isGarage)
        .field("newXValue", &C::newXValue)
        .field("yOffset", &C::yOffset);
  }
  // EnableDrag is registered as an op because no code in the class calls it; it is there for
  // interface controls to reach by name.
  r.add<DragCamera>("DragCamera").field("cm", &DragCamera::cm).op("EnableDrag", &DragCamera::EnableDrag);
  r.add<CameraOrbitEx>("CameraOrbitEx")
      .field("target_Car", &CameraOrbitEx::target_Car)
      .field("distance", &CameraOrbitEx::distance);
  r.add<kameraacisi>("kameraacisi")
      .field("kamerakamyon", &kameraacisi::kamerakamyon)
      .field("kameravinc", &kameraacisi::kameravinc)
      .field("deger", &kameraacisi::deger)
      .op("setvolume", &kameraacisi::setvolume);
  r.add<MenuCamera>("MenuCamera");
  r.add<TopDownCamera>("TopDownCamera")
      .field("target", &TopDownCamera::target)
      .field("heading", &TopDownCamera::heading)
      .field("height", &TopDownCamera::height);
  // Only the settings are listed. The texture, its last size and the reflection cameras are
  // run-time state that the component builds for itself.
  r.add<MirrorReflection>("MirrorReflection")
      .field("m_DisablePixelLights", &MirrorReflection::m_DisablePixelLights)
      .field("m_TextureSize", &MirrorReflection::m_TextureSize)
      .field("m_ClipPlaneOffset", &MirrorReflection::m_ClipPlaneOffset)
      .field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers)
      .field("m_MinScreenShare", &MirrorReflection::m_MinScreenShare)
      .field("m_MinPixelSize", &MirrorReflection::m_MinPixelSize);
}

}  // namespace og
