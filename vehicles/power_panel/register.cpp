/*
 * Binds ONOFFTruckCrane to the content registry by pairing quoted names with pointers to its
 * members. References, flags and settings go in as fields, methods go in as ops, and both hang on
 * the one builder that add returns. Control enters through registerPowerPanelComponents, which
 * hands the registry to a local helper. No live component is touched here: the code only describes
 * the type.
 */
#include "vehicles/power_panel/register.h"

#include "cameras/camera_orbit_car.h"
#include "controls/key_controller.h"
#include "missions/camera_manager.h"
#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vehicles/power_panel/on_off_truck_crane.h"
#include "vehicles/tow_truck/car_controller_truck.h"
#include "vehicles/trailer/trailer.h"
#include "vehicles/truck_crane/car_controller_crane.h"
#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/truck_crane/info_panel_crane.h"

namespace og {

namespace {

// Sits in the unnamed namespace, so other source files reach it only through
// registerPowerPanelComponents. A member added to ONOFFTruckCrane needs its own line here to be
// registered. Renaming a member without changing its pointer here stops the build, but the
// compiler does not compare the quoted names with anything, so a typing slip there goes through
// silently.
void addPowerPanel(Registry& r) {
  using O = ONOFFTruckCrane;
  // Each quoted name repeats its member's spelling exactly, odd ones included: OnImageOnTraile2 is
  // a field and OnImageOnTraile an op, one character apart. Required marks the key controller,
  // three camera references and the truck's controller and sound; the crane counterparts
  // carControllerCrane and sound_Crane are registered without it. ContentName marks the two
  // materials and the indicator sound by kind. startTruck_Bool matters outside this component too:
  // Trailer reads true as engine off, so its sense cannot be changed here alone.
  r.add<O>("ONOFFTruckCrane")
      .field("keyControllerScript", &O::keyControllerScript, Required)
      .field("startEngine", &O::startEngine)
      .field("stopEngine", &O::stopEngine)
      .field("startEngineIE_Bool", &O::startEngineIE_Bool)
      .field("cameraCranTruck", &O::cameraCranTruck, Required)
      .field("camCabine", &O::camCabine, Required)
      .field("cameraOrbitCarScript", &O::cameraOrbitCarScript, Required)
      .field("cameraManagerScript", &O::cameraManagerScript)
      .field("materialTruck", &O::materialTruck, ContentName::Material)
      .field("headlights_Truck", &O::headlights_Truck)
      .field("turnIndicatorTruck", &O::turnIndicatorTruck)
      .field("carControllerTruck", &O::carControllerTruck, Required)
      .field("sound_Truck", &O::sound_Truck, Required)
      .field("startEngineIE_Sound_Truck", &O::startEngineIE_Sound_Truck)
      .field("startTruck_Bool", &O::startTruck_Bool)
      .field("onBlockTruck_Bool", &O::onBlockTruck_Bool)
      .field("com1", &O::com1)
      .field("dop1", &O::dop1)
      .field("dop2", &O::dop2)
      .field("trailer2", &O::trailer2)
      .field("OnTrailer2_Bool", &O::OnTrailer2_Bool)
      .field("trailerTruck", &O::trailerTruck)
      .field("trailer2Image", &O::trailer2Image)
      .field("iconFrame", &O::iconFrame)
      .field("trailer2Label", &O::trailer2Label)
      .field("OnImageOnTraile2", &O::OnImageOnTraile2)
      .field("materialCrane", &O::materialCrane, ContentName::Material)
      .field("headlights_Crane", &O::headlights_Crane)
      .field("turnIndicatorCrane", &O::turnIndicatorCrane)
      .field("carControllerCrane", &O::carControllerCrane)
      .field("sound_Crane", &O::sound_Crane)
      .field("startEngineIE_Sound_Crane", &O::startEngineIE_Sound_Crane)
      .field("startCrane_Bool", &O::startCrane_Bool)
      .field("onBlockCrane_Bool", &O::onBlockCrane_Bool)
      .field("keyOnCrane_Bool", &O::keyOnCrane_Bool)
      .field("craneControllerScript", &O::craneControllerScript)
      .field("onCameraCabine_Bool", &O::onCameraCabine_Bool)
      .field("checkOoOffCraneTruck", &O::checkOoOffCraneTruck)
      .field("headlightsImage", &O::headlightsImage)
      .field("turnIndicatorImage", &O::turnIndicatorImage)
      .field("keyHeadlights_Bool", &O::keyHeadlights_Bool)
      .field("keyTurnIndicator_Bool", &O::keyTurnIndicator_Bool)
      .field("turnIndicatorSound", &O::turnIndicatorSound, ContentName::Sound)
      .field("turnIndicatorIE_Bool", &O::turnIndicatorIE_Bool)
      .field("turnIndicatorIE_Start_Bool", &O::turnIndicatorIE_Start_Bool)
      .field("craneController", &O::craneController)
      .field("InfoPanelCraneScript", &O::InfoPanelCraneScript)
      .op("StartTruck", &O::StartTruck)
      .op("StartCrane", &O::StartCrane)
      .op("vincaktif", &O::vincaktif)
      .op("vinckapali", &O::vinckapali)
      .op("CheckONHook", &O::CheckONHook)
      .op("HeadlightsON", &O::HeadlightsON)
      .op("HeadlightsOFF", &O::HeadlightsOFF)
      .op("TurnIndicatorIEOn", &O::TurnIndicatorIEOn)
      .op("OnTrailer2", &O::OnTrailer2)
      .op("OnImageOnTraile", &O::OnImageOnTraile);
}

}  // namespace

void registerPowerPanelComponents(Registry& r) { addPowerPanel(r); }

}  // namespace og
