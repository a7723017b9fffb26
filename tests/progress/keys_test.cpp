/*
 * Pins the exact text of the keys built in og::keys and the lookups that choose between them,
 * since a changed letter would address a different stored value. A family's suffix goes between
 * the fixed word and the index, whereas garage keys put one index before the word and, for owned
 * items, another after it. Scene names lead to a family and item numbers to a garage kind.
 */
#include <gtest/gtest.h>

#include "progress/keys.h"

namespace k = og::keys;
using k::FamilyId;

namespace {

const k::Family& dozer() { return k::family(FamilyId::Dozer); }
const k::Family& crane() { return k::family(FamilyId::Crane); }
const k::Family& forklift() { return k::family(FamilyId::Forklift); }
const k::Family& tractor() { return k::family(FamilyId::Tractor); }

struct Spelling {
  std::string built;
  const char* expected;
};

// The dozer's suffix is empty, so its keys carry no family mark: Star4 beside the crane's
// Starvinc2. Indices are written without padding, as in StarTraktor11.
TEST(Keys, Spellings) {
  const Spelling cases[] = {
      {k::levelId(dozer()), "TruckLevelID"},
      {k::levelNum(dozer()), "TruckLevelNum"},
      {k::levelId(crane()), "TruckLevelIDvinc"},
      {k::levelNum(crane()), "TruckLevelNumvinc"},
      {k::levelId(forklift()), "TruckLevelIDforklift"},
      {k::levelNum(forklift()), "TruckLevelNumforklift"},
      {k::levelId(tractor()), "TruckLevelIDTraktor"},
      {k::levelNum(tractor()), "TruckLevelNumTraktor"},
      {k::star(dozer(), 4), "Star4"},
      {k::star(crane(), 2), "Starvinc2"},
      {k::star(forklift(), 0), "Starforklift0"},
      {k::star(tractor(), 11), "StarTraktor11"},
      {k::truckMinutes(dozer(), 3), "TruckMinutes3"},
      {k::truckSeconds(dozer(), 3), "TruckSeconds3"},
      {k::truckMinutes(crane(), 12), "TruckMinutesvinc12"},
      {k::truckSeconds(tractor(), 1), "TruckSecondsTraktor1"},
      {k::totalPassed(), "TotalPassed"},
      {k::passedLevels(), "PassedLevels"},
      {k::totalFailed(), "TotalFailed"},
      {k::totalCollisions(), "TotalCollisions"},
      {k::coins(), "Coins"},
      {k::levelXP(), "LevelXP"},
      {k::truckId(), "TruckID"},
      {k::engine(2), "Engine2"},
      {k::speed(0), "Speed0"},
      {k::brake(10), "Brake10"},
      {k::truckColor(1), "TruckColor1"},
      {k::exhaust(2, 5), "2Exhaust5"},
      {k::guard(0, 0), "0Guard0"},
      {k::horn(9, 12), "9Horn12"},
      {k::exhaustId(3), "3ExhaustID"},
      {k::guardId(0), "0GuardID"},
      {k::hornId(7), "7HornID"},
      {k::ambientSound(), "AmbientSound"},
      {k::shaft(), "Shaft"},
      {k::amplifyColor(), "amplifyColor"},
      {k::quality(), "Quality"},
      {k::resolution(), "Resolution"},
      {k::ads(), "ads"},
      {k::firstRun(), "FirstRun"},
  };
  for (const Spelling& c : cases) EXPECT_EQ(c.built, c.expected);
}

// The scene name and the key suffix are separate spellings: scene traktor goes with suffix
// Traktor, so neither can stand in for the other.
TEST(Keys, FamilyTableAndSceneLookup) {
  const struct {
    const char* scene;
    FamilyId id;
    const char* suffix;
  } cases[] = {
      {"dozer", FamilyId::Dozer, ""},
      {"vinc", FamilyId::Crane, "vinc"},
      {"forklift", FamilyId::Forklift, "forklift"},
      {"traktor", FamilyId::Tractor, "Traktor"},
  };
  for (const auto& c : cases) {
    const k::Family* f = k::familyBySceneEntry(c.scene);
    ASSERT_NE(f, nullptr) << c.scene;
    EXPECT_EQ(f->id, c.id);
    EXPECT_EQ(f->suffix, c.suffix);
    // Both lookups must hand out the same table entry, not equal copies.
    EXPECT_EQ(&k::family(c.id), f);
    EXPECT_EQ(k::familyOfScene(c.scene).id, c.id);
  }
  // Scene names are case sensitive, and scenes of no family fall back to the dozer's keys.
  EXPECT_EQ(k::familyBySceneEntry("Traktor"), nullptr);
  // The pointer lookup reports an unknown scene as null, while familyOfScene hides it behind the
  // dozer; a caller that must notice the difference needs the former.
  EXPECT_EQ(k::familyBySceneEntry("giris"), nullptr);
  EXPECT_EQ(k::familyOfScene("giris").id, FamilyId::Dozer);
  EXPECT_EQ(k::familyOfScene("").id, FamilyId::Dozer);
}

}  // namespace

namespace og {
namespace {

TEST(Keys, GarageItemKinds) {
  using keys::GarageItem;
  EXPECT_EQ(keys::owned(GarageItem::Exhaust, 2, 5), "2Exhaust5");
  EXPECT_EQ(keys::owned(GarageItem::Guard, 0, 1), "0Guard1");
  EXPECT_EQ(keys::owned(GarageItem::Horn, 10, 0), "10Horn0");
  EXPECT_EQ(keys::fitted(GarageItem::Exhaust, 1), "1ExhaustID");
  EXPECT_EQ(keys::fitted(GarageItem::Horn, 3), "3HornID");
  // A null kind marks a number that belongs to no garage item.
  struct Case {
    int number;
    const GarageItem* kind;
  };
  // Named objects, because Case stores addresses and an enumerator has none.
  static constexpr GarageItem horn = GarageItem::Horn, guard = GarageItem::Guard, exhaust = GarageItem::Exhaust;
  // Numbers 1, 2 and 4 name items and 3 is a hole, so a plain range check would not be enough.
  for (Case c : {Case{0, nullptr}, Case{1, &horn}, Case{2, &guard}, Case{3, nullptr}, Case{4, &exhaust}, Case{5, nullptr}}) {
    const GarageItem* got = keys::garageItemOfNumber(c.number);
    // Compares presence first; once this passes, a non-null got guarantees that c.kind can be
    // dereferenced.
    ASSERT_EQ(got == nullptr, c.kind == nullptr) << c.number;
    if (got) {
      EXPECT_EQ(*got, *c.kind) << c.number;
    }
  }
}

}  // namespace
}  // namespace og
