/*
 * Steps a mission scene through whole frames and checks that pausing holds game time, the time
 * limit and the parking countdown together, and that resuming lets them run on. PausedLevel wires
 * the pause menu into the scene and feeds it keys; the second test also calls its methods
 * directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "missions/pause_menu.h"
#include "tests/support/mission_fixture.h"

namespace og {
namespace {

using test::MissionScene;

// A quarter second is exact in binary, so 40 frames add up to exactly 10 s and 20 to 5 s.
constexpr float kDt = 0.25f;

struct PausedLevel {
  MissionScene m;
  PauseMenu* pause = nullptr;
  SceneObject* menu = nullptr;
  Text* label = nullptr;

  PausedLevel() {
    m.build([&](ParkingManager& pm) {
      pm.timeLimit = true;
      pm.minutes = 1;
      menu = &m.scene->createObject("PauseMenu");
      label = &m.scene->createObject("PauseLabel").addComponent<Text>();
      pause = &m.scene->createObject("Pause").addComponent<PauseMenu>();
      pause->menu = menu;
      pause->pauseLabel = label;
      // With the finish menu active, neither Escape nor Pause() opens the pause menu.
      pause->blockers = {m.finishMenu, m.failedMenu};
    });
  }
  void frame(std::set<KeyCode> keys = {}) { m.frame(std::move(keys), kDt); }
  // The empty frame releases the key, so a second tap counts as a new press.
  void tap(KeyCode k) {
    frame({k});
    frame();
  }
};

TEST(PauseMenu, EscapeOrTheStartButtonHoldsTheLevelUntilPressedAgain) {
  for (KeyCode key : {KeyCode::Escape, KeyCode::JoystickButton6}) {
    SCOPED_TRACE(std::string(keyName(key)));
    PausedLevel l;
    l.frame();
    EXPECT_FALSE(l.menu->activeSelf());
    EXPECT_EQ(l.label->text, "Pause");

    // Parked before pausing, so a countdown still running under the pause would complete within
    // the 40 frames below; the 20 frames after resuming are already enough for it.
    l.m.park(true);
    l.tap(key);
    EXPECT_TRUE(l.pause->paused());
    EXPECT_TRUE(l.menu->activeSelf());
    EXPECT_EQ(l.label->text, "Resume");
    const double clock = l.m.engine.time.time;
    const std::string remaining = l.m.remaining->text;
    for (int i = 0; i < 40; ++i) l.frame();  // ten seconds of real time, parked all along
    EXPECT_EQ(l.m.engine.time.time, clock) << "game time holds";
    EXPECT_EQ(l.m.remaining->text, remaining) << "the time limit holds";
    EXPECT_FALSE(l.m.manager->completed()) << "the parking countdown holds";

    l.tap(key);
    EXPECT_FALSE(l.pause->paused());
    EXPECT_FALSE(l.menu->activeSelf());
    EXPECT_EQ(l.label->text, "Pause");
    for (int i = 0; i < 20; ++i) l.frame();
    EXPECT_TRUE(l.m.manager->completed()) << "and runs on once resumed";
  }
}

TEST(PauseMenu, OneButtonTogglesAndAResultMenuKeepsItClosed) {
  PausedLevel l;
  l.frame();
  l.pause->TogglePause();
  EXPECT_EQ(l.m.engine.time.timeScale, 0.f);
  l.pause->TogglePause();
  EXPECT_EQ(l.m.engine.time.timeScale, 1.f);
  l.pause->Resume();  // resuming a running game changes nothing
  EXPECT_EQ(l.m.engine.time.timeScale, 1.f);

  l.m.finishMenu->setActive(true);
  l.tap(KeyCode::Escape);
  l.pause->Pause();
  EXPECT_FALSE(l.pause->paused());
  EXPECT_FALSE(l.menu->activeSelf());
  EXPECT_EQ(l.m.engine.time.timeScale, 1.f);
}

}  // namespace
}  // namespace og
