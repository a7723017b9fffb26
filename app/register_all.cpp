#include "app/register_all.h"

#include "cameras/register.h"
#include "crane/register.h"
#include "driving/register.h"
#include "flow/keys.h"
#include "flow/menu_register.h"
#include "flow/mission_register.h"
#include "platform/audio/register.h"
#include "platform/content/registry.h"
#include "platform/kit/first_run.h"
#include "platform/kit/kit_level_select.h"
#include "platform/kit/loading_screen.h"
#include "platform/physics/register.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"

namespace og {

void registerAllComponents(Registry& r) {
  registerPhysicsComponents(r);
  registerRenderComponents(r);
  registerUiComponents(r);
  registerAudioComponents(r);
  registerFirstRunComponents(r);
  registerLoadingScreenComponents(r);
  registerKitLevelSelectComponents(r);
  registerDrivingComponents(r);
  registerCameraComponents(r);
  registerCraneComponents(r);
  flow::registerMissionComponents(r);
  flow::registerMenuComponents(r);
}

GameHooks gameHooks() {
  GameHooks h;
  h.registerComponents = registerAllComponents;
  h.storeLevel = [](PrefStore& prefs, const std::string& scene, int level) {
    prefs.setInt(flow::keys::levelId(flow::keys::familyOfScene(scene)), level);
  };
  return h;
}

}  // namespace og
