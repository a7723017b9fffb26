// Level lists: locks below the unlocked count, best times and stars from the family's result keys,
// and the strict "<" of a list's choice.
#include <gtest/gtest.h>

#include "progress/keys.h"
#include "menus/family_level_select.h"
#include "tests/support/scene_rig.h"
#include "kit/kit_level_select.h"

namespace og {
namespace {

using test::SceneRig;
using test::shown;

// Runs one set of checks against three level lists, each paired with the family whose stored keys
// it should read. A typed test writes counts, stars or times to the store first and then calls
// build(), which creates the scene objects, hands them to the list and runs one frame, so the list
// starts with the store already filled. The test then compares what is shown, the texts, or the
// index written back by a choice. The last two tests stand outside the typed suite: one covers the
// forklift list's log, the other the dozer's list and its wider limit.
template <class L, keys::FamilyId F>
struct Case {
  using List = L;
  static const keys::Family& family() { return keys::family(F); }
};

// The base class depends on the template parameter, so the typed tests must reach its members
// through this->.
template <class C>
struct LevelSelectTest : ::testing::Test {
  SceneRig m{"menu"};
  std::vector<Ref<SceneObject>> locks, s1, s2, s3;
  std::vector<Ref<Text>> times;
  // Copied into the list by build(), so a test has to fill it before that call.
  std::vector<int> untimed;
  typename C::List* list = nullptr;

  const keys::Family& f() const { return C::family(); }
  // Four entries; stars start shown so that "unchanged" is visible.
  void build(int entries = 4) {
    m.scene->beginLoad();
    // There are four locks whatever entries is, so a test can shorten the star and time lists
    // alone.
    locks = m.objects("Lock", 4);
    s1 = m.objects("StarA", entries);
    s2 = m.objects("StarB", entries);
    s3 = m.objects("StarC", entries);
    times = m.labels("Time", entries);
    auto& o = m.object("List");
    list = &o.template addComponent<typename C::List>();
    list->Locks = locks;
    list->star1Level = s1;
    list->star2Level = s2;
    list->star3Level = s3;
    list->bestTime = times;
    list->untimedLevels = untimed;
    m.scene->endLoad();
    m.frames(1);
  }
};

using Families = ::testing::Types<Case<LevelSelectvinc, keys::FamilyId::Crane>,
                                  Case<LevelSelectForklift, keys::FamilyId::Forklift>,
                                  Case<LevelSelectTraktor, keys::FamilyId::Tractor>>;
TYPED_TEST_SUITE(LevelSelectTest, Families);

TYPED_TEST(LevelSelectTest, LocksBelowTheCountOpenAndTheRestKeepTheirState) {
  // Indices 0 and 1 are below 2 and lose their lock. The expected log line ends with this count.
  this->m.prefs->setInt(keys::levelNum(this->f()), 2);
  this->build();
  EXPECT_EQ(shown(this->locks), (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(this->m.engine.log.contains("suanki level2"));
}

TYPED_TEST(LevelSelectTest, CountPastTheListHidesEveryLock) {
  // With 30 unlocked and only four locks, the list must stop at its own end and not at the count.
  this->m.prefs->setInt(keys::levelNum(this->f()), 30);
  this->build();
  EXPECT_EQ(shown(this->locks), (std::vector<bool>{false, false, false, false}));
}

TYPED_TEST(LevelSelectTest, StarTableAndBestTimesReadTheFamilysOwnKeys) {
  auto& p = *this->m.prefs;
  const auto& f = this->f();
  p.setInt(keys::star(f, 0), 3);
  p.setInt(keys::star(f, 1), 7);  // unknown: the scene's stars stay
  p.setInt(keys::star(f, 2), 1);
  p.setInt(keys::star(f, 3), 2);
  p.setFloat(keys::truckMinutes(f, 0), 2.f);
  // The fraction is cut, not rounded: 7.6 seconds must read 07.
  p.setFloat(keys::truckSeconds(f, 0), 7.6f);
  p.setFloat(keys::truckMinutes(f, 1), 12.f);
  p.setFloat(keys::truckSeconds(f, 1), 45.f);
  // The dozer's results under the bare keys must not show in another family's list.
  const auto& dozer = keys::family(keys::FamilyId::Dozer);
  // The tested family has 2 stars at index 3, so a leak from the dozer would show a third one
  // there, and the 9 minutes would appear in entry 2.
  p.setInt(keys::star(dozer, 3), 3);
  p.setFloat(keys::truckMinutes(dozer, 2), 9.f);
  this->build();

  // Entry 0 shows three stars, entry 2 one and entry 3 two; entry 1 keeps all three because 7
  // changes nothing.
  EXPECT_EQ(shown(this->s1), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(shown(this->s2), (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(shown(this->s3), (std::vector<bool>{true, true, false, false}));
  std::vector<std::string> texts;
  for (auto& t : this->times) texts.push_back(t->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"02:07", "12:45", "00:00", "00:00"}));
}

// The time only counts down under a limit: an untimed level's "best" would always read 00:59.
TYPED_TEST(LevelSelectTest, UntimedLevelsShowNoTimeAndKeepTheirKeys) {
  auto& p = *this->m.prefs;
  const auto& f = this->f();
  for (int i = 0; i < 4; ++i) p.setFloat(keys::truckSeconds(f, i), 59.f);
  // Replaces the 59 seconds just written for index 3, so the two timed entries expect different
  // texts.
  p.setFloat(keys::truckMinutes(f, 3), 1.f);
  p.setFloat(keys::truckSeconds(f, 3), 20.f);
  this->untimed = {0, 2};
  this->build();
  std::vector<std::string> texts;
  for (auto& t : this->times) texts.push_back(t->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "00:59", "", "01:20"}));
  EXPECT_EQ(p.getFloat(keys::truckSeconds(f, 0)), 59.f) << "the stored keys stay";
}

TYPED_TEST(LevelSelectTest, AbsentStarsHideAllThree) {
  // No star key is written here. A missing value hides the stars, unlike the unknown 7, which
  // leaves them alone.
  this->build(2);
  EXPECT_EQ(shown(this->s1), (std::vector<bool>{false, false}));
  EXPECT_EQ(shown(this->s3), (std::vector<bool>{false, false}));
}

TYPED_TEST(LevelSelectTest, SelectAcceptsOnlyIndicesBelowTheCount) {
  auto& p = *this->m.prefs;
  const std::string idKey = keys::levelId(this->f());
  p.setInt(keys::levelNum(this->f()), 3);
  p.setInt(idKey, 1);
  this->build();
  // The count is 3, so 3 is refused and 2 is the highest index accepted.
  this->list->SelectLevel(3);
  EXPECT_EQ(p.getInt(idKey), 1);
  this->list->SelectLevel(2);
  EXPECT_EQ(p.getInt(idKey), 2);
  this->list->SelectLevel(0);
  EXPECT_EQ(p.getInt(idKey), 0);
  // A refused index is not remembered either: SelectLevelNow() afterwards still writes the earlier
  // 0.
  this->list->SelectLevel(5);
  this->list->SelectLevelNow();
  EXPECT_EQ(p.getInt(idKey), 0);
}

TYPED_TEST(LevelSelectTest, CountZeroRejectsLevelZero) {
  auto& p = *this->m.prefs;
  // No count is stored, so it reads as 0, and 0 < 0 refuses even the first level. The 4 must
  // survive.
  p.setInt(keys::levelId(this->f()), 4);
  this->build();
  this->list->SelectLevel(0);
  EXPECT_EQ(p.getInt(keys::levelId(this->f())), 4);
}

TYPED_TEST(LevelSelectTest, SelectNowBeforeAnySelectionWritesZero) {
  auto& p = *this->m.prefs;
  p.setInt(keys::levelNum(this->f()), 3);
  p.setInt(keys::levelId(this->f()), 2);
  this->build();
  // The list's own selection starts at 0 and is not taken from the stored index, so the 2 is
  // overwritten.
  this->list->SelectLevelNow();
  EXPECT_EQ(p.getInt(keys::levelId(this->f())), 0);
}

TEST(LevelSelectForkliftLog, LogsEveryChoiceAcceptedOrNot) {
  SceneRig m;
  auto& list = m.object("List").addComponent<LevelSelectForklift>();
  m.frames(1);
  // The store holds no count, so this choice is refused and must still be logged.
  list.SelectLevel(4);
  EXPECT_TRUE(m.engine.log.contains("seçilen level4"));
}

TEST(KitLevelSelect, DozerListAlsoAcceptsTheIndexEqualToTheCount) {
  SceneRig m;
  const auto& dozer = keys::family(keys::FamilyId::Dozer);
  m.prefs->setInt(keys::levelNum(dozer), 2);
  m.prefs->setInt(keys::star(dozer, 0), 2);
  m.scene->beginLoad();
  auto locks = m.objects("Lock", 3);
  auto s1 = m.objects("A", 1), s2 = m.objects("B", 1), s3 = m.objects("C", 1);
  auto& list = m.object("List").addComponent<KitLevelSelect>();
  list.Locks = locks;
  list.star1Level = s1;
  list.star2Level = s2;
  list.star3Level = s3;
  list.bestTime = m.labels("T", 1);
  m.scene->endLoad();
  m.frames(1);
  EXPECT_EQ(shown(locks), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(shown(s2), (std::vector<bool>{true}));
  EXPECT_EQ(shown(s3), (std::vector<bool>{false}));
  // With a count of 2 this list takes index 2 although lock 2 is still shown; 3 is the first index
  // it refuses.
  list.SelectLevel(2);
  EXPECT_EQ(m.prefs->getInt(keys::levelId(dozer)), 2);
  list.SelectLevel(3);
  EXPECT_EQ(m.prefs->getInt(keys::levelId(dozer)), 2);
}

}  // namespace
}  // namespace og
