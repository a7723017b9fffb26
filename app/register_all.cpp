/*
 * Joins the separate modules into one game for the runner. Registration hands a single registry to
 * each module in turn, and the hooks pass that function to the runner together with the level
 * check and the level store. Both level hooks find the family through keys::familyOfScene, so the
 * level is checked and stored for the same family.
 */
#include "app/register_all.h"

#include "app/level_check.h"

#include "ads/register.h"
#include "cameras/register.h"
#include "characters/register.h"
#include "controls/register.h"
#include "garage/register.h"
#include "progress/keys.h"
#include "menus/menu_register.h"
#include "missions/mission_register.h"
#include "platform/audio/register.h"
#include "platform/content/registry.h"
#include "kit/ad_sdk.h"
#include "kit/car_physics_controller.h"
#include "kit/chase_camera.h"
#include "kit/first_run.h"
#include "kit/garage_kit.h"
#include "kit/kit_level_select.h"
#include "kit/loading_screen.h"
#include "platform/physics/register.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"
#include "vehicles/backhoe/register.h"
#include "vehicles/common/register.h"
#include "vehicles/forklift/register.h"
#include "vehicles/power_panel/register.h"
#include "vehicles/tow_truck/register.h"
#include "vehicles/trailer/register.h"
#include "vehicles/truck_crane/register.h"

namespace og {

// Each module adds its own types, so a new component belongs in its module's function and only a
// new module needs a call here.
void registerAllComponents(Registry& r) {
  registerPhysicsComponents(r);
  registerRenderComponents(r);
  registerUiComponents(r);
  registerAudioComponents(r);
  registerFirstRunComponents(r);
  registerLoadingScreenComponents(r);
  registerChaseCameraComponents(r);
  registerCarPhysicsComponents(r);
  registerAdSdkComponents(r);
  registerKitLevelSelectComponents(r);
  registerGarageKitComponents(r);
  registerControlsComponents(r);
  registerCommonVehicleComponents(r);
  registerTruckCraneComponents(r);
  registerTowTruckComponents(r);
  registerTrailerComponents(r);
  registerBackhoeComponents(r);
  registerCharacterComponents(r);
  registerForkliftComponents(r);
  registerCameraComponents(r);
  registerPowerPanelComponents(r);
  registerMissionComponents(r);
  registerMenuComponents(r);
  registerAdComponents(r);
  registerGarageComponents(r);
}

GameHooks gameHooks() {
  GameHooks h;
  h.registerComponents = registerAllComponents;
  // Stores the index as given, with no range check of its own; checkLevel is the hook that judges
  // it, returning an empty string for a valid level.
  h.storeLevel = [](PrefStore& prefs, const std::string& scene, int level) {
    prefs.setInt(keys::levelId(keys::familyOfScene(scene)), level);
  };
  h.checkLevel = levelProblem;
  return h;
}

}  // namespace og
