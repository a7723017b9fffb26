/*
 * Decides when a parking mission is won or lost and records the result. update watches six trigger
 * flags; while all hold, finishCheck waits four seconds and then calls complete, which pays coins,
 * stores stars and best time, unlocks the next level and shows the finish menu. finishx reaches
 * the same complete without parking, and TimeDown leads to TimeFailed when the clock runs out.
 * These roads share ended_, so one ending shuts out the others.
 */
#include "missions/parking_manager.h"

#include <algorithm>
#include <cmath>

#include "progress/counters.h"
#include "progress/keys.h"
#include "missions/mission_platform.h"
#include "progress/time_text.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"

namespace og {
namespace {

// One name for starting, testing and stopping the wait, so all three act on the same routine.
constexpr const char* kFinishCheck = "FinishCheck";

void show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* obj = o.get()) obj->setActive(on);
}

void showTextObject(const Ref<Text>& t, bool on) {
  if (Text* text = t.get()) text->object().setActive(on);
}

}  // namespace

void ParkingManager::start() { startRoutine("Start", startSequence()); }

Routine ParkingManager::startSequence() {
  show(TimeDownMenu, timeLimit);
  endTime = static_cast<float>(time().time) + 4.f;
  setCountDown("3");
  As = &addEmitter(object());
  co_await og::seconds(0.03f);
}

void ParkingManager::update() {
  // Once the mission has ended, by any road, nothing here may show a countdown or fail it.
  if (FinisheD || ended_) return;
  if (t0 && t1 && t2 && t3 && tFront && tBack) {
    // Without this test every frame would start the four-second wait again.
    if (!isRoutineRunning(kFinishCheck)) startRoutine(kFinishCheck, finishCheck());
    isFinish = true;
    setParkColor(0.f, 1.f, 0.f);
    // Gates only the display; the wait itself runs either way.
    if (canLoadinnn) {
      show(TimerCountMen, true);
      showTextObject(CountDownText, true);
    }
    // endTime was last set four seconds ahead while a flag was still missing, so left begins just
    // under 4: 3.9 shows 3, and 0.6 shows 0. The maximum keeps a late frame from showing a
    // negative number.
    const float left = endTime - static_cast<float>(time().time);
    setCountDown(std::to_string(std::max(0, static_cast<int>(left))));
  } else {
    stopRoutine(kFinishCheck);
    isFinish = false;
    show(TimerCountMen, false);
    endTime = static_cast<float>(time().time) + 4.f;
    setCountDown("3");
    setParkColor(1.f, 1.f, 1.f);
  }
  if (timeLimit) TimeDown();
}

Routine ParkingManager::finishCheck() {
  co_await og::seconds(4.f);
  // Tested again after the wait, because running out of time or finishx can end the mission first.
  if (isFinish && !Score && !ended_) complete();
}

void ParkingManager::complete() {
  FinisheD = true;
  Score = true;
  ended_ = true;
  PrefStore* prefs = engine().prefs;
  if (!prefs) {
    logLine("no preference store; the result is not kept");
    return;
  }
  const keys::Family& fam = keys::familyOfScene(engine().activeSceneName());
  const int level = prefs->getInt(keys::levelId(fam));
  const int n = CollisionCount;

  // n indexes both tables, so the range test must come first. No hits pays CollisionScore0 and
  // shows star3; three hits still pay CollisionScore3 but show no star and play clipLost.
  if (n >= 0 && n <= 3) {
    const int awards[4] = {CollisionScore0, CollisionScore1, CollisionScore2, CollisionScore3};
    const Ref<SceneObject>* starShown[4] = {&star3, &star2, &star1, nullptr};
    const int a = awards[n];
    addToCounter(*prefs, keys::coins(), a);
    setText(FinishScoreText, "Awarded Coins : " + std::to_string(a));
    if (starShown[n]) show(*starShown[n], true);
    if (n < 3) {
      // Stars only ever rise: a worse run must not wipe out a better one.
      const std::string starKey = keys::star(fam, level);
      const int stars = 3 - n;
      if (prefs->getInt(starKey) < stars) prefs->setInt(starKey, stars);
    }
    play(n < 3 ? clipSucces : clipLost);

    const std::string minKey = keys::truckMinutes(fam, level);
    const std::string secKey = keys::truckSeconds(fam, level);
    const float storedMin = prefs->getFloat(minKey);
    const float storedSec = prefs->getFloat(secKey);
    // The stored time is time left, so more is better, minutes first: against a stored 1:20,
    // finishing with 1:35 replaces the seconds, 2:05 replaces both, and 0:50 changes nothing.
    const float leftSec = std::max(seconds, 0.f);
    if (storedMin == minutes && storedSec < leftSec) {
      prefs->setFloat(secKey, leftSec);
    } else if (storedMin < minutes) {
      prefs->setFloat(minKey, minutes);
      prefs->setFloat(secKey, leftSec);
    }

    addToCounter(*prefs, keys::levelXP(), a);
    if (timeLimit) {
      // Read back after the store above, so a new record shows at once.
      setText(bestTime, ReadBestTime());
      setText(currentTime, ReadCurrentTIme());
    }
    if (SceneObject* player = scene().findWithTag("Player")) freezeBody(*player);
  }

  addToCounter(*prefs, keys::totalPassed(), 1);
  const int unlocked = prefs->getInt(keys::levelNum(fam));
  // Only the newest open level unlocks another: level 4 with 5 stored makes it 6, while replaying
  // level 2 changes nothing.
  if (level + 1 == unlocked) {
    prefs->setInt(keys::levelNum(fam), saturatingAdd(unlocked, 1));
    addToCounter(*prefs, keys::passedLevels(), 1);
  }

  // Without a time limit the remaining time never moved: the menu shows no time at all.
  showTextObject(bestTime, timeLimit);
  showTextObject(currentTime, timeLimit);
  show(FinishMenu, true);
  show(TimerCountMen, false);
  showTextObject(CountDownText, false);
  show(Controller, false);
}

void ParkingManager::finishx() {
  // A mission that ends without parking (the cargo zone's last rock) is still a completed
  // mission: it scores, stores and unlocks exactly as the parking countdown does. Once the
  // mission has ended by any road, it cannot end again.
  if (FinisheD || ended_) return;
  complete();
}

// Raises the stored level id and loads the same scene again; complete builds its star and time
// keys from that id.
void ParkingManager::levelbasarili() {
  PrefStore* prefs = engine().prefs;
  // A second tap while the reload is pending would skip a level.
  if (!prefs || engine().pendingScene()) return;
  const std::string sceneName = engine().activeSceneName();
  const std::string idKey = keys::levelId(keys::familyOfScene(sceneName));
  addToCounter(*prefs, idKey, 1);
  engine().loadScene(sceneName.empty() ? scene().name() : sceneName);
}

void ParkingManager::TimeDown() {
  if (seconds > 0.f) {
    // Clamped so the display never reads "0-1" and no negative time is stored.
    seconds = std::max(seconds - time().deltaTime, 0.f);
    setText(_text, minutesSeconds(minutes, seconds));
  } else {
    // Borrows a minute: after 2:00 the next call gives 1:59. With no minute left both go to zero,
    // and the test below ends the mission.
    seconds = 59.f;
    if (minutes >= 1.f) {
      minutes -= 1.f;
    } else {
      seconds = 0.f;
      minutes = 0.f;
      setText(_text, "0:00");
    }
  }
  if (minutes <= 0.f && seconds <= 0.f) TimeFailed();
}

void ParkingManager::TimeFailed() {
  // Keeps one loss from being counted twice.
  if (ended_) return;
  ended_ = true;
  play(clipLost);
  show(FailedMenu, true);
  if (PrefStore* prefs = engine().prefs) addToCounter(*prefs, keys::totalFailed(), 1);
  show(TimerCountMen, false);
  showTextObject(CountDownText, false);
  setEnabled(false);
  setText(_text, "00:00");
}

std::string ParkingManager::ReadBestTime() const {
  PrefStore* prefs = engine().prefs;
  if (!prefs) return "Best Time : 00:00";
  const keys::Family& fam = keys::familyOfScene(engine().activeSceneName());
  const int level = prefs->getInt(keys::levelId(fam));
  return "Best Time : " +
         minutesSeconds(prefs->getFloat(keys::truckMinutes(fam, level)), prefs->getFloat(keys::truckSeconds(fam, level)));
}

std::string ParkingManager::ReadCurrentTIme() const { return "CurrentTime : " + minutesSeconds(minutes, seconds); }

void ParkingManager::play(const std::string& clip) {
  // As is filled in by startSequence; before that no clip plays.
  if (SoundEmitter* as = As.get()) playClip(*as, clip);
}

void ParkingManager::setParkColor(float r, float g, float b) {
  if (MeshRenderer* mr = ParkRenderer.get()) setMaterialColor(*mr, Vec4(r, g, b, 1.f));
}

void ParkingManager::setCountDown(const std::string& text) { setText(CountDownText, text); }

}  // namespace og
