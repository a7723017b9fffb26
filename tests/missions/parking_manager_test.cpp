/*
 * Exercises the ways a mission ends, by a completed parking, by the time running out or by a call
 * to finishx, and what each leaves in the menus and in the stored progress. Tests put stored
 * values in place before build, set the manager's fields in build's callback, and then run frames.
 * parkUntilDone is the usual way to a completed mission, and completeRun wraps it so that results
 * carry over from one mission scene to the next. Stars, best times and unlocks are stored per
 * vehicle family, while coins and totals are common to all.
 */
#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include "progress/keys.h"
#include "tests/support/mission_fixture.h"

namespace og {
namespace {

using test::MissionScene;
namespace k = keys;

// The crane's keys carry the scene name, as in Starvinc2, while the dozer's are bare, as in Star2.
// The tests use both spellings to catch a result filed under the wrong family.
const k::Family& crane() { return k::family(k::FamilyId::Crane); }
const k::Family& dozer() { return k::family(k::FamilyId::Dozer); }

constexpr float kDt = 0.25f;  // exact in binary, so frame times add up without drift

// Runs frames until the manager completes, recording each distinct countdown text.
struct Countdown {
  std::vector<std::string> shown;
  // Stays at -1 if the mission does not complete within the frames allowed, which is why callers
  // assert that it is at least 0.
  int framesToFinish = -1;
};
Countdown parkUntilDone(MissionScene& m, int maxFrames) {
  Countdown c;
  m.park(true);
  for (int f = 1; f <= maxFrames; ++f) {
    m.scene->runFrame(kDt);
    if (c.shown.empty() || c.shown.back() != m.countDown->text) c.shown.push_back(m.countDown->text);
    // Tested after the text is recorded, so the text left by the completing frame is not lost.
    if (m.manager->completed()) {
      c.framesToFinish = f;
      break;
    }
  }
  return c;
}

TEST(ParkingManager, ParkedCountdownRunsThreeToZeroAndCompletesAfterFourSeconds) {
  MissionScene m;
  m.build();
  m.frames(2, kDt);
  EXPECT_EQ(m.countDown->text, "3");
  EXPECT_FALSE(m.timerCountMen->activeSelf());

  const Countdown c = parkUntilDone(m, 40);
  EXPECT_EQ(c.shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(c.framesToFinish, 17);  // the frame 4 s (16 frames) after the first parked one
  EXPECT_TRUE(m.finishMenu->activeSelf());
  EXPECT_FALSE(m.timerCountMen->activeSelf());
  EXPECT_FALSE(m.countDown->object().activeSelf());
  EXPECT_FALSE(m.controller->activeSelf());
  EXPECT_TRUE(m.playerFrozen());
}

TEST(ParkingManager, LeavingForOneFrameRestartsTheCountdown) {
  MissionScene m;
  m.build();
  m.frames(1, kDt);
  m.park(true);
  m.frames(12, kDt);  // parked for 3 s
  EXPECT_EQ(m.countDown->text, "1");
  EXPECT_TRUE(m.timerCountMen->activeSelf());
  // A single frame outside the bay must throw away all the time gathered so far, not just pause
  // it.
  m.park(false);
  m.frames(1, kDt);
  EXPECT_EQ(m.countDown->text, "3");
  EXPECT_FALSE(m.timerCountMen->activeSelf());
  EXPECT_FALSE(m.manager->parkedNow());

  const Countdown c = parkUntilDone(m, 40);
  EXPECT_EQ(c.shown.front(), "3");
  EXPECT_EQ(c.framesToFinish, 17);  // 4 s after the second parking began, not after the first
  EXPECT_EQ(m.getInt(k::totalPassed()), 1);
}

TEST(ParkingManager, AwardsStarsAndSoundsByCollisionCount) {
  // Up to three collisions the award is 3 minus the count, and the star shown is the award minus
  // 1: one collision gives 2 coins and stars[1]. Four lies past the award table.
  const struct {
    int collisions;
    int award;
    int starShown;  // index into stars[], -1 for none
    int starsStored;
  } cases[] = {{0, 3, 2, 3}, {1, 2, 1, 2}, {2, 1, 0, 1}, {3, 0, -1, 0}, {4, 0, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collisions);
    MissionScene m;
    // Starting above zero shows that the award is added and not written over: a run without
    // collisions ends at 103 coins and 4 XP.
    m.prefs->setInt("Coins", 100);
    m.prefs->setInt("LevelXP", 1);
    // The count is set directly instead of through hits, so a mission with four collisions can
    // still be parked to its end.
    m.build([&](ParkingManager& pm) { pm.CollisionCount = c.collisions; });
    ASSERT_GE(parkUntilDone(m, 40).framesToFinish, 0);
    EXPECT_EQ(m.getInt("Coins"), 100 + c.award);
    EXPECT_EQ(m.getInt("LevelXP"), 1 + c.award);
    EXPECT_EQ(m.getInt(k::star(crane(), 0)), c.starsStored);
    // The star objects are alternatives, not a row filled up one by one: a two-star result shows
    // stars[1] alone.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(m.stars[s]->activeSelf(), s == c.starShown) << s;
    // Three collisions award 0 but still write the score line and freeze the player. With four
    // neither happens, yet the mission counts as passed and the finish menu opens.
    if (c.collisions <= 3) {
      EXPECT_EQ(m.finishScore->text, "Awarded Coins : " + std::to_string(c.award));
      EXPECT_TRUE(m.playerFrozen());
    } else {
      EXPECT_EQ(m.finishScore->text, "");  // past the table nothing is awarded or shown
      EXPECT_FALSE(m.playerFrozen());
    }
    EXPECT_EQ(m.getInt(k::totalPassed()), 1);
    EXPECT_TRUE(m.finishMenu->activeSelf());
  }
}

TEST(ParkingManager, StoredCountersSaturateAtTheTop) {
  constexpr int top = std::numeric_limits<int>::max();
  MissionScene m;
  for (const char* key : {"Coins", "LevelXP", "TotalPassed", "PassedLevels"}) m.prefs->setInt(key, top);
  // One open level with level 0 being played makes this the newest level, so the run also tries to
  // raise PassedLevels past the top.
  m.prefs->setInt(k::levelNum(crane()), 1);
  m.build([](ParkingManager&) {});
  ASSERT_GE(parkUntilDone(m, 40).framesToFinish, 0);
  for (const char* key : {"Coins", "LevelXP", "TotalPassed", "PassedLevels"}) EXPECT_EQ(m.getInt(key), top) << key;
  // The line tells what was earned, even though the stored total had no room for it.
  EXPECT_EQ(m.finishScore->text, "Awarded Coins : 3");
}

// One completed run of crane level `level` with `collisions` and `minutes`:`seconds` left.
void completeRun(PrefStore& shared, int level, int collisions, float minutes, float seconds,
                 const std::string& sceneName = "vinc") {
  // The mission scene has a store of its own, so the shared entries are copied in before the run
  // and copied back after it.
  MissionScene m(sceneName);
  for (const PrefEntry& e : shared.keys()) {
    // Whatever is not an int is copied as a float, so the shared store must hold only those two
    // types.
    if (e.value.type == PrefValue::Type::Int) m.prefs->setInt(e.key, e.value.i);
    else m.prefs->setFloat(e.key, e.value.f);
  }
  // Written after the copy, so that it replaces any level id the shared store held for this
  // family.
  m.prefs->setInt(k::levelId(k::familyOfScene(sceneName)), level);
  m.build([&](ParkingManager& pm) {
    pm.CollisionCount = collisions;
    pm.minutes = minutes;
    pm.seconds = seconds;
  });
  // A failed ASSERT returns from this helper only: the calling test goes on, with the shared store
  // as it was before the run.
  ASSERT_GE(parkUntilDone(m, 40).framesToFinish, 0);
  // Cleared first, so that a key missing from the mission's store does not live on in the shared
  // one.
  shared.deleteAll();
  for (const PrefEntry& e : m.prefs->keys()) {
    if (e.value.type == PrefValue::Type::Int) shared.setInt(e.key, e.value.i);
    else shared.setFloat(e.key, e.value.f);
  }
}

TEST(ParkingManager, StoredStarsOnlyEverRise) {
  Log log;
  auto store = PrefStore::inMemory(log);
  completeRun(*store, 1, 0, 1, 0);
  EXPECT_EQ(store->getInt("Starvinc1"), 3);
  completeRun(*store, 1, 2, 1, 0);
  EXPECT_EQ(store->getInt("Starvinc1"), 3);  // a worse run keeps the better result
  // Level 2 goes from one star to two and then meets a run worth none, so both the rise and the
  // hold are covered.
  completeRun(*store, 2, 2, 1, 0);
  completeRun(*store, 2, 1, 1, 0);
  EXPECT_EQ(store->getInt("Starvinc2"), 2);
  completeRun(*store, 2, 3, 1, 0);
  EXPECT_EQ(store->getInt("Starvinc2"), 2);
  // Each of the five runs counts as passed, whether or not it improved the stars.
  EXPECT_EQ(store->getInt("TotalPassed"), 5);
}

TEST(ParkingManager, BestTimeKeepsTheLongestRemainingTime) {
  const struct {
    float minutes, seconds;
    float storedMinutes, storedSeconds;
  } cases[] = {
      {1, 10.5f, 1, 10.5f},  // equal: kept
      {1, 9.f, 1, 10.5f},    // shorter: kept
      {0, 59.f, 1, 10.5f},   // fewer minutes: kept
      {1, 12.f, 1, 12.f},    // more seconds, same minute: seconds replaced
      {2, 0.f, 2, 0.f},      // more minutes: both replaced
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.minutes) + ":" + std::to_string(c.seconds));
    Log log;
    auto store = PrefStore::inMemory(log);
    // Minutes and seconds are stored apart, so minutes must be compared first: 0:59 loses to
    // 1:10.5 although 59 is more than 10.5.
    store->setFloat("TruckMinutesvinc3", 1.f);
    store->setFloat("TruckSecondsvinc3", 10.5f);
    completeRun(*store, 3, 0, c.minutes, c.seconds);
    EXPECT_EQ(store->getFloat("TruckMinutesvinc3"), c.storedMinutes);
    EXPECT_EQ(store->getFloat("TruckSecondsvinc3"), c.storedSeconds);
  }
  // An absent pair takes any completion with time left.
  Log log;
  auto store = PrefStore::inMemory(log);
  completeRun(*store, 0, 0, 0, 30.f);
  // An absent key would read 0 as well, so it is the seconds below that prove the pair was
  // written.
  EXPECT_EQ(store->getFloat("TruckMinutesvinc0"), 0.f);
  EXPECT_EQ(store->getFloat("TruckSecondsvinc0"), 30.f);
}

TEST(ParkingManager, ResultsAndUnlocksGoToThePlayedFamily) {
  Log log;
  auto store = PrefStore::inMemory(log);
  store->setInt("TruckLevelID", 7);
  store->setInt("TruckLevelNum", 8);
  store->setInt("TruckLevelNumvinc", 3);
  completeRun(*store, 2, 1, 2, 5.f);
  EXPECT_EQ(store->getInt("Starvinc2"), 2);
  EXPECT_EQ(store->getFloat("TruckMinutesvinc2"), 2.f);
  EXPECT_EQ(store->getFloat("TruckSecondsvinc2"), 5.f);
  // With three levels open the indices run from 0 to 2, so passing level 2 opens a fourth. The
  // later run of level 1 is below the newest and opens nothing.
  EXPECT_EQ(store->getInt("TruckLevelNumvinc"), 4);  // the newest crane level was passed
  EXPECT_EQ(store->getInt("PassedLevels"), 1);
  // The dozer family's keys are untouched.
  EXPECT_EQ(store->getInt("Star2"), 0);
  EXPECT_EQ(store->getInt("Star7"), 0);
  EXPECT_EQ(store->getInt("TruckLevelNum"), 8);

  completeRun(*store, 1, 0, 0, 0.f);  // an older level unlocks nothing
  EXPECT_EQ(store->getInt("TruckLevelNumvinc"), 4);
  EXPECT_EQ(store->getInt("PassedLevels"), 1);

  // A scene of no family files its results under the dozer's keys.
  completeRun(*store, 7, 0, 0, 0.f, "Level");
  EXPECT_EQ(store->getInt("Star7"), 3);
  // The same rule on the dozer's side: eight were open and level 7 is the newest, so the count
  // becomes 9.
  EXPECT_EQ(store->getInt("TruckLevelNum"), 9);
  EXPECT_EQ(store->getInt(k::star(dozer(), 7)), 3);
}

TEST(ParkingManager, FinishMenuLinesReadThePlayedLevel) {
  MissionScene m;
  m.prefs->setInt("TruckLevelIDvinc", 1);
  m.prefs->setFloat("TruckMinutesvinc1", 2.f);
  m.prefs->setFloat("TruckSecondsvinc1", 5.7f);
  m.prefs->setFloat("TruckMinutes1", 9.f);  // the dozer's result for the same index
  m.build([](ParkingManager& pm) {
    pm.minutes = 12;
    pm.seconds = 3.9f;
  });
  // Fractions are cut off, not rounded, and both parts are padded to two digits: 5.7 s shows as 05
  // and 3.9 s as 03.
  EXPECT_EQ(m.manager->ReadBestTime(), "Best Time : 02:05");
  EXPECT_EQ(m.manager->ReadCurrentTIme(), "CurrentTime : 12:03");
}

TEST(ParkingManager, TimeLimitCountsDownFailsOnceAndNeverShowsANegativeSecond) {
  MissionScene m;
  m.build([](ParkingManager& pm) {
    pm.timeLimit = true;
    pm.minutes = 1;
  });
  m.frames(1, 0.1f);
  EXPECT_TRUE(m.timeDownMenu->activeSelf());
  // The seconds were left at their default of 59; one frame takes off 0.1, and 58.9 is cut to 58.
  EXPECT_EQ(m.remaining->text, "01:58");
  int frames = 1;
  while (!m.failedMenu->activeSelf() && frames < 2000) {
    // Steps of 0.3 s do not divide the remaining 58.9 s evenly, so the seconds cross zero in the
    // middle of a frame, just where a minus sign could appear.
    m.scene->runFrame(0.3f);
    ++frames;
    EXPECT_EQ(m.remaining->text.find('-'), std::string::npos) << m.remaining->text;
  }
  ASSERT_TRUE(m.failedMenu->activeSelf());
  // 59 s, a wrap frame, 59 s more and the last wrap: about two minutes of play.
  EXPECT_NEAR(frames * 0.3f, 118.f, 1.f);
  EXPECT_EQ(m.remaining->text, "00:00");
  EXPECT_EQ(m.getInt("TotalFailed"), 1);
  EXPECT_FALSE(m.manager->enabled());
  EXPECT_TRUE(m.manager->hasEnded());

  // Parking now completes nothing, and the failure is not counted again.
  m.park(true);
  // That is 7.5 s, well over the four a parking needs, so a manager still at work would have
  // completed by now.
  m.frames(30, kDt);
  EXPECT_EQ(m.getInt("TotalFailed"), 1);
  EXPECT_EQ(m.getInt("TotalPassed"), 0);
  EXPECT_FALSE(m.finishMenu->activeSelf());
}

TEST(ParkingManager, TimeOutWhileParkedDoesNotCompleteLater) {
  MissionScene m;
  m.build([](ParkingManager& pm) {
    pm.timeLimit = true;
    // The limit is shorter than the four seconds of a parking, and the 24 frames below make six
    // seconds, enough to run past both.
    pm.minutes = 0;
    pm.seconds = 2;
  });
  m.park(true);
  m.frames(24, kDt);  // the limit runs out two seconds into the parking
  EXPECT_EQ(m.getInt("TotalFailed"), 1);
  EXPECT_EQ(m.getInt("TotalPassed"), 0);
  EXPECT_FALSE(m.finishMenu->activeSelf());
}

// The cargo zone ends its mission through finishx: the result counts like a parking's.
TEST(ParkingManager, FinishxCompletesTheMissionAsParkingDoes) {
  MissionScene m;
  m.prefs->setInt("TruckLevelIDvinc", 2);
  // Level 2 is the newest of three open levels, so completing it must unlock the next.
  m.prefs->setInt("TruckLevelNumvinc", 3);
  m.prefs->setInt("Coins", 10);
  m.build([](ParkingManager& pm) {
    pm.timeLimit = true;
    pm.minutes = 1;
    pm.seconds = 30;
    pm.CollisionCount = 1;
  });
  m.frames(2, kDt);
  m.manager->finishx();
  EXPECT_TRUE(m.manager->completed());
  EXPECT_TRUE(m.finishMenu->activeSelf());
  EXPECT_FALSE(m.countDown->object().activeSelf());
  EXPECT_FALSE(m.controller->activeSelf());
  EXPECT_TRUE(m.playerFrozen());
  EXPECT_TRUE(m.stars[1]->activeSelf());
  EXPECT_EQ(m.getInt("Starvinc2"), 2);
  // One collision awards 2 coins on top of the 10 stored at the start.
  EXPECT_EQ(m.getInt("Coins"), 12);
  EXPECT_EQ(m.getInt("TotalPassed"), 1);
  EXPECT_EQ(m.getInt("TruckLevelNumvinc"), 4) << "the next level opens without tapping Next";
  EXPECT_EQ(m.getInt("PassedLevels"), 1);
  EXPECT_EQ(m.getFloat("TruckMinutesvinc2"), 1.f);
  // The two frames before finishx take at most half a second off the 30, so what is stored is the
  // time left at the call.
  EXPECT_GT(m.getFloat("TruckSecondsvinc2"), 29.f);
  EXPECT_EQ(m.finishScore->text, "Awarded Coins : 2");
  // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
  // the seconds open.
  EXPECT_EQ(m.currentTime->text.rfind("CurrentTime : 01:", 0), 0u) << m.currentTime->text;

  // Nothing ends it twice: not a second call, not a parking, not the clock behind the menu.
  const std::string shown = m.remaining->text;
  m.manager->finishx();
  m.park(true);
  // These frames make 100 s, more than the minute and a half of the limit, so a clock still
  // running would have failed the mission.
  m.frames(400, kDt);
  EXPECT_EQ(m.remaining->text, shown);
  EXPECT_EQ(m.getInt("TotalPassed"), 1);
  EXPECT_EQ(m.getInt("Coins"), 12);
  EXPECT_EQ(m.getInt("TotalFailed"), 0);
  EXPECT_FALSE(m.failedMenu->activeSelf());
}

TEST(ParkingManager, FinishMenuShowsNoTimeWithoutATimeLimit) {
  for (bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed" : "untimed");
    MissionScene m;
    m.build([&](ParkingManager& pm) {
      pm.timeLimit = timed;
      pm.minutes = timed ? 2.f : 0.f;
    });
    ASSERT_GE(parkUntilDone(m, 40).framesToFinish, 0);
    EXPECT_EQ(m.bestTime->object().activeSelf(), timed);
    EXPECT_EQ(m.currentTime->object().activeSelf(), timed);
    if (timed) {
      // The default 59 seconds lose about four to the parking; the prefix accepts anything from 50
      // to 59.
      EXPECT_EQ(m.currentTime->text.rfind("CurrentTime : 02:5", 0), 0u) << m.currentTime->text;
    }
    // The stored keys stay as they always were: the untimed level keeps its full 0:59.
    EXPECT_EQ(m.getFloat("TruckMinutesvinc0"), timed ? 2.f : 0.f);
    // Holds for both cases: the timed run has used only a few of its seconds, the untimed one
    // none.
    EXPECT_GT(m.getFloat("TruckSecondsvinc0"), 50.f);
  }
}

TEST(ParkingManager, LevelbasariliAdvancesThePlayedFamilyAndReloads) {
  MissionScene m;
  // Both families get a level id, so advancing the wrong one would show: the crane's must go from
  // 2 to 3 and the dozer's stay at 5.
  m.prefs->setInt("TruckLevelIDvinc", 2);
  m.prefs->setInt("TruckLevelID", 5);
  m.build();
  m.manager->levelbasarili();
  EXPECT_EQ(m.getInt("TruckLevelIDvinc"), 3);
  EXPECT_EQ(m.getInt("TruckLevelID"), 5);
  // The reload is only requested at this point, so the test looks at the pending scene. The ASSERT
  // guards the dereference on the next line.
  ASSERT_TRUE(m.engine.pendingScene().has_value());
  EXPECT_EQ(*m.engine.pendingScene(), "vinc");
}

}  // namespace
}  // namespace og
