#pragma once
// The mission manager of a level: the parked countdown, the completion with its awards, stars and
// best time, the optional time limit and the failure. One per level, on the object tagged "Manager".

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {
class MeshRenderer;
class SceneObject;
class SoundEmitter;
class Text;
}  // namespace og

namespace og {

class ParkingManager : public Component {
 public:
  // Corner flags, held by the corner triggers while the vehicle is inside.
  bool t1 = false;
  bool t2 = false;
  bool t3 = false;
  bool t0 = false;
  // Front and back marker flags.
  bool tFront = false;
  bool tBack = false;
  Ref<SceneObject> FinishMenu;
  /// Countdown display shown while parked.
  Ref<SceneObject> TimerCountMen;
  /// On-screen driving controls, hidden at completion.
  Ref<SceneObject> Controller;
  Ref<SceneObject> FailedMenu;
  // Coins and experience for a completion with 0, 1, 2 or 3 counted collisions.
  int CollisionScore0 = 3;
  int CollisionScore1 = 2;
  int CollisionScore2 = 1;
  int CollisionScore3 = 0;

 private:
  bool isFinish = false;
  bool FinisheD = false;
  bool Score = false;
  bool canLoadinnn = true;
  float endTime = 0.f;

 public:
  Ref<Text> CountDownText;
  /// Written by the collision items.
  Ref<Text> CollistionCountText;
  Ref<Text> FinishScoreText;
  /// Collisions counted in this mission, raised by the collision items.
  int CollisionCount = 0;
  /// The painted parking spot: green while parked, white otherwise.
  Ref<MeshRenderer> ParkRenderer;
  /// Help object the result screens toggle.
  Ref<SceneObject> Helper;
  /// Alarm played by the collision items.
  Ref<SoundEmitter> AlarmSound;
  Ref<SceneObject> star1;
  Ref<SceneObject> star2;
  Ref<SceneObject> star3;
  std::string clipSucces;
  std::string clipLost;

 private:
  Ref<SoundEmitter> As;

 public:
  bool timeLimit = false;
  /// Time-limit display, shown at start exactly when `timeLimit`.
  Ref<SceneObject> TimeDownMenu;
  Ref<Text> bestTime;
  Ref<Text> currentTime;
  /// The remaining-time display.
  Ref<Text> _text;
  /// Seconds part of the remaining time (counts down).
  float seconds = 59.f;
  /// Whole minutes of the remaining time.
  float minutes = 0.f;

  void start() override;
  void update() override;

  /// Completes a mission that ends without parking (the cargo zone calls it): scores, stores and
  /// unlocks as the parking countdown does.
  void finishx();
  /// Moves the played family on to its next level and reloads the scene.
  void levelbasarili();
  /// One frame of the time limit.
  void TimeDown();
  /// The time ran out: failure menu, failure sound, one more failed mission.
  void TimeFailed();
  /// "Best Time : MM:SS" from the played level's stored best time.
  std::string ReadBestTime() const;
  /// "CurrentTime : MM:SS" from the remaining time.
  std::string ReadCurrentTIme() const;

  /// True once the mission has been completed (parked or through finishx) or failed.
  bool hasEnded() const { return ended_; }
  /// Marks the mission as ended; the collision items call it when they fail the mission.
  void markEnded() { ended_ = true; }
  /// True once the vehicle is fully parked in this frame.
  bool parkedNow() const { return isFinish; }
  /// True once the parking has been scored.
  bool completed() const { return FinisheD; }

 private:
  Routine startSequence();
  Routine finishCheck();
  void complete();
  void play(const std::string& clip);
  void setParkColor(float r, float g, float b);
  void setCountDown(const std::string& text);

  bool ended_ = false;
};

}  // namespace og
