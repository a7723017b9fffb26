/*
 * Builds preference keys from a fixed family table and a few concatenation helpers. Per-family
 * keys come either straight from a table row or from a text, the row's suffix and a level number;
 * ownership and fitted-item keys put the vehicle number first. Lookups hand out references and
 * pointers into static tables, while each key is returned as a new string. Changing a text here
 * changes where saved values are looked for.
 */
#include "progress/keys.h"

namespace og::keys {
namespace {

// Rows must stand in FamilyId order, because family() uses the id as the index. The level keys are
// spelled out rather than built from the suffix, so a changed suffix has to be changed in them
// too.
constexpr std::array<Family, 4> kFamilies{{
    {FamilyId::Dozer, "dozer", "", "TruckLevelID", "TruckLevelNum", "dozer",  //
     "", "Success", {"LevelLoaderDozer", ""}, "", "levelsuan", ""},
    {FamilyId::Crane, "crane", "vinc", "TruckLevelIDvinc", "TruckLevelNumvinc", "vinc",  //
     "LevelSelectvinc", "successvinc", {"LevelLoadervinc", "LevelLoader"}, "", "", ""},
    {FamilyId::Forklift, "forklift", "forklift", "TruckLevelIDforklift", "TruckLevelNumforklift", "forklift",  //
     "LevelSelectForklift", "successforklift", {"LevelLoaderForklift", ""}, "seçilen level", "", "Loading..."},
    {FamilyId::Tractor, "tractor", "Traktor", "TruckLevelIDTraktor", "TruckLevelNumTraktor", "traktor",  //
     "LevelSelectTraktor", "SuccessTraktor", {"LevelLoaderTraktor", ""}, "", "", "Loading..."},
}};

std::string join(std::string_view text, int n) {
  std::string k(text);
  k += std::to_string(n);
  return k;
}

// The text between the two numbers keeps them apart: vehicle 1 with item 12 gives "1Horn12",
// vehicle 11 with item 2 gives "11Horn2".
std::string join(int n, std::string_view text) { return std::to_string(n) + std::string(text); }

std::string join(int t, std::string_view text, int n) { return join(join(t, text), n); }

// The dozer keeps the bare result keys; the other families put their suffix after the text so
// that their results never land on the dozer's.
std::string result(std::string_view text, const Family& f, int level) {
  // For level 2 and the text "Star", the crane's suffix gives "Starvinc2" and the dozer's empty
  // one gives "Star2".
  std::string k(text);
  k += f.suffix;
  k += std::to_string(level);
  return k;
}

}  // namespace

const std::array<Family, 4>& families() { return kFamilies; }

// There is no range check: an id cast from a number outside 0 to 3 would index past the table.
const Family& family(FamilyId id) { return kFamilies[static_cast<std::size_t>(id)]; }

// The match is exact, including case: "traktor" finds the tractor row, "Traktor" finds none. The
// pointer refers to the static table, so callers may keep it.
const Family* familyBySceneEntry(std::string_view sceneEntry) {
  for (const Family& f : kFamilies)
    if (f.sceneEntry == sceneEntry) return &f;
  return nullptr;
}

const Family& familyOfScene(std::string_view sceneName) {
  const Family* f = familyBySceneEntry(sceneName);
  return f ? *f : family(FamilyId::Dozer);
}

std::string levelId(const Family& f) { return std::string(f.levelIdKey); }
std::string levelNum(const Family& f) { return std::string(f.levelNumKey); }

std::string star(const Family& f, int level) { return result("Star", f, level); }
std::string truckMinutes(const Family& f, int level) { return result("TruckMinutes", f, level); }
std::string truckSeconds(const Family& f, int level) { return result("TruckSeconds", f, level); }

std::string totalPassed() { return std::string(kTotalPassed); }
std::string passedLevels() { return std::string(kPassedLevels); }
std::string totalFailed() { return std::string(kTotalFailed); }
std::string totalCollisions() { return std::string(kTotalCollisions); }
std::string coins() { return std::string(kCoins); }
std::string levelXP() { return std::string(kLevelXP); }

std::string truckId() { return std::string(kTruckID); }
std::string engine(int truck) { return join("Engine", truck); }
std::string speed(int truck) { return join("Speed", truck); }
std::string brake(int truck) { return join("Brake", truck); }
std::string truckColor(int truck) { return join("TruckColor", truck); }
std::string exhaust(int truck, int item) { return join(truck, "Exhaust", item); }
std::string guard(int truck, int item) { return join(truck, "Guard", item); }
std::string horn(int truck, int item) { return join(truck, "Horn", item); }
std::string exhaustId(int truck) { return join(truck, "ExhaustID"); }
std::string guardId(int truck) { return join(truck, "GuardID"); }
std::string hornId(int truck) { return join(truck, "HornID"); }

// The array is static so that the returned pointer stays valid after the call. Number 4 gives
// Exhaust; 3 gives nullptr.
const GarageItem* garageItemOfNumber(int number) {
  static constexpr GarageItem kKinds[] = {GarageItem::Horn, GarageItem::Guard, GarageItem::Exhaust};
  for (const GarageItem& k : kKinds)
    if (static_cast<int>(k) == number) return &k;
  return nullptr;
}

std::string_view garageItemName(GarageItem kind) {
  switch (kind) {
    case GarageItem::Horn: return "Horn";
    case GarageItem::Guard: return "Guard";
    case GarageItem::Exhaust: return "Exhaust";
  }
  // Reached only by a value cast from outside the enum. Leaving out a default label lets compilers
  // warn when a new kind is not handled.
  return "";
}

// Goes through the per-kind functions so that both routes give the same key: Horn, vehicle 2, item
// 5 is "2Horn5", while fitted() gives "2HornID" for that vehicle.
std::string owned(GarageItem kind, int truck, int item) {
  switch (kind) {
    case GarageItem::Horn: return horn(truck, item);
    case GarageItem::Guard: return guard(truck, item);
    case GarageItem::Exhaust: return exhaust(truck, item);
  }
  return "";
}

std::string fitted(GarageItem kind, int truck) {
  switch (kind) {
    case GarageItem::Horn: return hornId(truck);
    case GarageItem::Guard: return guardId(truck);
    case GarageItem::Exhaust: return exhaustId(truck);
  }
  return "";
}

std::string ambientSound() { return std::string(kAmbientSound); }
std::string shaft() { return std::string(kShaft); }
std::string amplifyColor() { return std::string(kAmplifyColor); }
std::string quality() { return std::string(kQuality); }
std::string resolution() { return std::string(kResolution); }
std::string ads() { return std::string(kAds); }
std::string firstRun() { return std::string(kFirstRun); }
std::string easySwing() { return std::string(kEasySwing); }
std::string keyBinding(std::string_view field) { return std::string(kKeyBinding) + std::string(field); }

}  // namespace og::keys
