/*
 * Registers the classes that make up a mission, such as the parking manager, its triggers,
 * obstacles, cameras and checkpoints, by name with their fields and operations. Each add call
 * opens a chain for one class, and the calls that follow attach members to that class. The
 * compiler checks the member pointers but not the strings, so a mistyped name still builds. Odd
 * spellings such as finsih and CollistionCountText are part of the registered names, and changing
 * a string changes the name even if the member stays the same.
 */
#include "flow/mission_register.h"

#include "flow/camera_manager.h"
#include "flow/checkpoint.h"
#include "flow/checkpoint_manager.h"
#include "flow/collision_item.h"
#include "flow/collision_item_car.h"
#include "flow/flash_light.h"
#include "flow/kargo.h"
#include "flow/mission_platform.h"
#include "flow/parket.h"
#include "flow/parking_manager.h"
#include "flow/parking_trigger.h"
#include "flow/timer.h"
#include "flow/trigger_front_back.h"
#include "platform/content/registry.h"

namespace og::flow {

void registerMissionComponents(Registry& r) {
  using PM = ParkingManager;
  // ParkingManager is the class the obstacles and result screens look for on the object tagged
  // "Manager". Its Helper field is what the result screens' ActiveHelper switches on and off.
  r.add<PM>("ParkingManager")
      .field("t1", &PM::t1)
      .field("t2", &PM::t2)
      .field("t3", &PM::t3)
      .field("t0", &PM::t0)
      .field("tFront", &PM::tFront)
      .field("tBack", &PM::tBack)
      .field("FinishMenu", &PM::FinishMenu)
      .field("TimerCountMen", &PM::TimerCountMen)
      .field("Controller", &PM::Controller)
      .field("FailedMenu", &PM::FailedMenu)
      .field("CollisionScore0", &PM::CollisionScore0)
      .field("CollisionScore1", &PM::CollisionScore1)
      .field("CollisionScore2", &PM::CollisionScore2)
      .field("CollisionScore3", &PM::CollisionScore3)
      .field("CountDownText", &PM::CountDownText)
      .field("CollistionCountText", &PM::CollistionCountText)
      .field("FinishScoreText", &PM::FinishScoreText)
      .field("CollisionCount", &PM::CollisionCount)
      .field("ParkRenderer", &PM::ParkRenderer)
      .field("Helper", &PM::Helper)
      .field("AlarmSound", &PM::AlarmSound)
      .field("star1", &PM::star1)
      .field("star2", &PM::star2)
      .field("star3", &PM::star3)
      .field("clipSucces", &PM::clipSucces)
      .field("clipLost", &PM::clipLost)
      .field("timeLimit", &PM::timeLimit)
      .field("TimeDownMenu", &PM::TimeDownMenu)
      .field("bestTime", &PM::bestTime)
      .field("currentTime", &PM::currentTime)
      .field("_text", &PM::_text)
      .field("seconds", &PM::seconds)
      .field("minutes", &PM::minutes)
      .op("finishx", &PM::finishx)
      .op("levelbasarili", &PM::levelbasarili)
      .op("TimeDown", &PM::TimeDown)
      .op("TimeFailed", &PM::TimeFailed);

  r.add<ParkingTrigger>("ParkingTrigger")
      .field("tNum", &ParkingTrigger::tNum)
      .field("tManager", &ParkingTrigger::tManager);

  r.add<TriggerFrontBack>("TriggerFrontBack")
      .field("manager", &TriggerFrontBack::manager)
      .field("triggerType", &TriggerFrontBack::triggerType);

  // A value set here lasts only if the scene has no object tagged "Manager"; otherwise start
  // replaces it with the result of its own lookup. The cooldown flag is run-time state and is not
  // registered.
  r.add<CollisionItem>("CollisionItem").field("triggerManager", &CollisionItem::triggerManager);

  // triggerManager follows the same rule as in CollisionItem. AlarmLights may contain empty
  // references, since the alarm loop skips them.
  r.add<CollisionItemCar>("CollisionItemCar")
      .field("triggerManager", &CollisionItemCar::triggerManager)
      .field("AlarmLights", &CollisionItemCar::AlarmLights)
      .field("AlarmDelay", &CollisionItemCar::AlarmDelay)
      .check([](const CollisionItemCar& c) {
        // The alarm loop waits this many seconds between toggles. A delay of 0 passes the check,
        // while -0.5 gives the message.
        return c.AlarmDelay < 0.f ? "AlarmDelay must not be negative" : "";
      });

  r.add<FlashLight>("FlashLight")
      .field("flashLights", &FlashLight::flashLights)
      .field("flashTime", &FlashLight::flashTime)
      .field("isActive", &FlashLight::isActive);

  r.add<CameraManager>("CameraManager")
      .field("Cams", &CameraManager::Cams)
      .field("camerasName", &CameraManager::camerasName)
      .field("canChangeCamera", &CameraManager::canChangeCamera)
      .op("NextCam", &CameraManager::NextCam)
      .op("ActivateCam", &CameraManager::ActivateCam);

  r.add<CheckpointManager>("CheckpointManager")
      .field("currentCheckpoint", &CheckpointManager::currentCheckpoint)
      .field("checkpoints", &CheckpointManager::checkpoints)
      .op("NextCheckpoint", &CheckpointManager::NextCheckpoint);

  r.add<Checkpoint>("Checkpoint")
      .field("maxSize", &Checkpoint::maxSize)
      .field("minSize", &Checkpoint::minSize)
      .field("delayTime", &Checkpoint::delayTime)
      .field("speed", &Checkpoint::speed);

  r.add<kargo>("kargo")
      .field("myPrefab", &kargo::myPrefab)
      .field("objeyeri", &kargo::objeyeri)
      .field("kargosayisi", &kargo::kargosayisi);

  // The trigger handler in parket uses finsih alone, activating that object when cargo enters; an
  // unset reference makes the handler do nothing.
  r.add<parket>("parket")
      .field("finsih", &parket::finsih)
      .field("kontrol", &parket::kontrol)
      .field("vnckontrol", &parket::vnckontrol);

  r.add<Timer>("Timer").field("timerLabel", &Timer::timerLabel);
}

}  // namespace og::flow
