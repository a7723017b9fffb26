/*
 * Tells the content registry which mission component types exist, and under which names their
 * fields and operations are known. registerMissionComponents is the entry point; it hands the
 * parking types to registerParkingComponents and adds the rest itself. Each entry chains from add,
 * pairing strings with member pointers, and two types also attach a check that returns a message
 * for bad values. Run-time state such as the collision items' CanCollid is left out.
 */
#include "missions/mission_register.h"

#include "missions/camera_manager.h"
#include "missions/camera_switch_key.h"
#include "missions/checkpoint.h"
#include "missions/checkpoint_manager.h"
#include "missions/collision_item.h"
#include "missions/collision_item_car.h"
#include "missions/flash_light.h"
#include "missions/kargo.h"
#include "missions/mission_goal.h"
#include "missions/mission_platform.h"
#include "missions/parket.h"
#include "missions/parking_manager.h"
#include "missions/parking_trigger.h"
#include "missions/pause_menu.h"
#include "missions/timer.h"
#include "missions/trailer_camera.h"
#include "missions/trigger_front_back.h"
#include "platform/content/registry.h"

namespace og {

namespace {

// The parking mission: its manager, the zone's triggers and what counts a collision.
void registerParkingComponents(Registry& r) {
  using PM = ParkingManager;
  // The strings follow the members' own spelling, CollistionCountText and clipSucces included;
  // changing a string changes the registered name even if the member stays. CollisionCount is
  // listed too, so a starting value counts towards the four hits that fail a mission and affects
  // the award. minutes and seconds hold the time left, not the time used. TimeDown takes off a
  // frame's time per call, so using the operation on top of update runs the clock faster.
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
      .field("clipSucces", &PM::clipSucces, ContentName::Sound)
      .field("clipLost", &PM::clipLost, ContentName::Sound)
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
      .field("tManager", &ParkingTrigger::tManager)
      .field("trailer", &ParkingTrigger::trailer);

  r.add<TriggerFrontBack>("TriggerFrontBack")
      .field("manager", &TriggerFrontBack::manager)
      .field("triggerType", &TriggerFrontBack::triggerType);

  // start overwrites triggerManager when an object tagged "Manager" exists, so a value set through
  // this field lasts only in a scene without one.
  r.add<CollisionItem>("CollisionItem").field("triggerManager", &CollisionItem::triggerManager);

  r.add<CollisionItemCar>("CollisionItemCar")
      .field("triggerManager", &CollisionItemCar::triggerManager)
      .field("AlarmLights", &CollisionItemCar::AlarmLights)
      .field("AlarmDelay", &CollisionItemCar::AlarmDelay)
      .check([](const CollisionItemCar& c) {
        // AlarmDelay is the wait between two toggles in CarAlarm: -0.5 draws the message, while 0
        // passes.
        return c.AlarmDelay < 0.f ? "AlarmDelay must not be negative" : "";
      });
}

}  // namespace

void registerMissionComponents(Registry& r) {
  registerParkingComponents(r);
  // The order of flashLights matters: entry 0 is treated as left and entry 1 as right, and fewer
  // than two entries leave the guide idle. The target is not a field; it arrives through
  // SetTarget.
  r.add<FlashLight>("FlashLight")
      .field("flashLights", &FlashLight::flashLights)
      .field("flashTime", &FlashLight::flashTime)
      .field("isActive", &FlashLight::isActive);

  r.add<CameraManager>("CameraManager")
      .field("Cams", &CameraManager::Cams)
      .field("camerasName", &CameraManager::camerasName)
      .field("canChangeCamera", &CameraManager::canChangeCamera)
      .field("camerasVehicle", &CameraManager::camerasVehicle)
      .field("drivenVehicle", &CameraManager::drivenVehicle)
      .op("NextCam", &CameraManager::NextCam)
      .op("ActivateCam", &CameraManager::ActivateCam);
  r.add<TrailerCamera>("TrailerCamera")
      .field("manager", &TrailerCamera::manager)
      .field("cameraIndex", &TrailerCamera::cameraIndex)
      .field("helpArrow", &TrailerCamera::helpArrow)
      .field("checkPoints", &TrailerCamera::checkPoints);
  r.add<CameraSwitchKey>("CameraSwitchKey")
      .field("cameraManager", &CameraSwitchKey::cameraManager)
      .field("key", &CameraSwitchKey::key);

  r.add<CheckpointManager>("CheckpointManager")
      .field("currentCheckpoint", &CheckpointManager::currentCheckpoint)
      .field("checkpoints", &CheckpointManager::checkpoints)
      .field("finish", &CheckpointManager::finish)
      .op("NextCheckpoint", &CheckpointManager::NextCheckpoint);

  r.add<Checkpoint>("Checkpoint")
      .field("maxSize", &Checkpoint::maxSize)
      .field("minSize", &Checkpoint::minSize)
      .field("delayTime", &Checkpoint::delayTime)
      .field("speed", &Checkpoint::speed);

  // kargosayisi must be set above its default of 0: at 0 the zone turns every piece away and never
  // calls finishx. With 3, the third rock ends the mission.
  r.add<kargo>("kargo")
      .field("myPrefab", &kargo::myPrefab)
      .field("objeyeri", &kargo::objeyeri)
      .field("kargosayisi", &kargo::kargosayisi);

  // The delivered state is not registered, so it starts false and changes only when a load
  // arrives.
  r.add<parket>("parket")
      .field("finsih", &parket::finsih)
      .field("kontrol", &parket::kontrol)
      .field("vnckontrol", &parket::vnckontrol);

  r.add<Timer>("Timer").field("timerLabel", &Timer::timerLabel);

  r.add<PauseMenu>("PauseMenu")
      .field("menu", &PauseMenu::menu)
      .field("pauseLabel", &PauseMenu::pauseLabel)
      .field("pauseText", &PauseMenu::pauseText)
      .field("resumeText", &PauseMenu::resumeText)
      .field("pauseKey", &PauseMenu::pauseKey)
      .field("padPauseKey", &PauseMenu::padPauseKey)
      .field("blockers", &PauseMenu::blockers)
      .op("TogglePause", &PauseMenu::TogglePause)
      .op("Pause", &PauseMenu::Pause)
      .op("Resume", &PauseMenu::Resume);

  // route, cargoZone and placeZone may each stay unset; objective() tries them in that order and
  // falls back to parkLine. The {0} and {1} marks work in checkpointLine and rocksLine only, since
  // placeLine and parkLine are shown as written.
  r.add<MissionGoal>("MissionGoal")
      .field("goal", &MissionGoal::goal)
      .field("tip", &MissionGoal::tip)
      .field("card", &MissionGoal::card)
      .field("cardText", &MissionGoal::cardText)
      .field("cardSeconds", &MissionGoal::cardSeconds)
      .field("fadeSeconds", &MissionGoal::fadeSeconds)
      .field("tipText", &MissionGoal::tipText)
      .field("objectiveText", &MissionGoal::objectiveText)
      .field("route", &MissionGoal::route)
      .field("cargoZone", &MissionGoal::cargoZone)
      .field("placeZone", &MissionGoal::placeZone)
      .field("checkpointLine", &MissionGoal::checkpointLine)
      .field("rocksLine", &MissionGoal::rocksLine)
      .field("placeLine", &MissionGoal::placeLine)
      .field("parkLine", &MissionGoal::parkLine)
      .op("ShowCard", &MissionGoal::ShowCard)
      .check([](const MissionGoal& g) {
        // cardSequence clamps both times to zero, so without this a negative value would pass
        // unnoticed as no wait or no fade. Zero itself is accepted.
        return g.cardSeconds < 0.f || g.fadeSeconds < 0.f ? "cardSeconds and fadeSeconds must not be negative" : "";
      });
}

}  // namespace og
