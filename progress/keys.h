#pragma once
// Every preference key the game reads or writes, built in one place so no other file spells one.
// Keys are plain concatenations of a text and decimal integers, without padding or separator.

#include <array>
#include <string>
#include <string_view>

namespace og::keys {

/// The four families of levels, in table order.
enum class FamilyId { Dozer = 0, Crane = 1, Forklift = 2, Tractor = 3 };

/// One family of levels and the keys and scene entry that belong to it.
struct Family {
  FamilyId id;
  std::string_view name;        ///< "dozer", "crane", "forklift", "tractor"
  std::string_view suffix;      ///< "", "vinc", "forklift", "Traktor"
  std::string_view levelIdKey;  ///< saved current level index, "TruckLevelID" + suffix
  std::string_view levelNumKey; ///< saved unlocked-level count, "TruckLevelNum" + suffix
  std::string_view sceneEntry;  ///< loading-screen entry: "dozer", "vinc", "forklift", "traktor"

  // What the family's screens in menus/ do differently; the screens themselves are one template.
  std::string_view levelSelectType;  ///< component name of the level list ("" for the dozer: the kit has it)
  std::string_view resultType;       ///< component name of the result screen
  /// Component names of the level loaders; the crane scenes keep a second one ("" when none).
  std::array<std::string_view, 2> loaderTypes;
  std::string_view selectLog;    ///< the level list logs this + the chosen index ("" logs nothing)
  std::string_view continueLog;  ///< Continue logs this + the unlocked count ("" logs nothing)
  std::string_view retryText;    ///< Retry writes this into the loading label ("" leaves it)
};

/// The family table, indexed by FamilyId.
const std::array<Family, 4>& families();
/// The family with this id.
const Family& family(FamilyId id);
/// The family whose scene entry name is `sceneEntry`, or nullptr for any other scene.
const Family* familyBySceneEntry(std::string_view sceneEntry);
/// The family of the scene being played; scenes of no family count as the dozer's.
const Family& familyOfScene(std::string_view sceneName);

// --- level progress -------------------------------------------------------------------------
/// "TruckLevelID" + suffix: the family's current level index.
std::string levelId(const Family& f);
/// "TruckLevelNum" + suffix: the family's unlocked-level count.
std::string levelNum(const Family& f);

// --- mission results (the dozer keeps the bare names; others put the suffix after the text) ----
/// "Star" + L for the dozer, "Star" + suffix + L for the others ("Starvinc2").
std::string star(const Family& f, int level);
/// "TruckMinutes" + L (dozer) or "TruckMinutes" + suffix + L.
std::string truckMinutes(const Family& f, int level);
/// "TruckSeconds" + L (dozer) or "TruckSeconds" + suffix + L.
std::string truckSeconds(const Family& f, int level);

// --- career statistics and economy ------------------------------------------------------------
inline constexpr std::string_view kTotalPassed = "TotalPassed";
inline constexpr std::string_view kPassedLevels = "PassedLevels";
inline constexpr std::string_view kTotalFailed = "TotalFailed";
inline constexpr std::string_view kTotalCollisions = "TotalCollisions";
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kLevelXP = "LevelXP";
/// "TotalPassed": completed missions.
std::string totalPassed();
/// "PassedLevels": newly passed levels.
std::string passedLevels();
/// "TotalFailed": failed missions.
std::string totalFailed();
/// "TotalCollisions": counted collisions.
std::string totalCollisions();
/// "Coins": the player's money.
std::string coins();
/// "LevelXP": experience points.
std::string levelXP();

// --- vehicle and garage -----------------------------------------------------------------------
inline constexpr std::string_view kTruckID = "TruckID";
/// "TruckID": index of the selected vehicle.
std::string truckId();
/// "Engine" + T: engine upgrade level of vehicle T.
std::string engine(int truck);
/// "Speed" + T: top-speed upgrade level.
std::string speed(int truck);
/// "Brake" + T: brake upgrade level.
std::string brake(int truck);
/// "TruckColor" + T: paint colour index.
std::string truckColor(int truck);
/// T + "Exhaust" + N: ownership flag of exhaust N (3 = owned).
std::string exhaust(int truck, int item);
/// T + "Guard" + N: ownership flag of guard N.
std::string guard(int truck, int item);
/// T + "Horn" + N: ownership flag of horn N.
std::string horn(int truck, int item);
/// T + "ExhaustID": fitted exhaust.
std::string exhaustId(int truck);
/// T + "GuardID": fitted guard.
std::string guardId(int truck);
/// T + "HornID": fitted horn.
std::string hornId(int truck);

/// The garage item kinds, numbered as the mission kit's shop window numbers them (0 and 3 are
/// kinds only the kit itself uses).
enum class GarageItem { Horn = 1, Guard = 2, Exhaust = 4 };
/// The kind with this shop number, or nullptr for a number that is none of the three.
const GarageItem* garageItemOfNumber(int number);
/// "Exhaust", "Guard" or "Horn".
std::string_view garageItemName(GarageItem kind);
/// T + kind + N: ownership flag of item N of that kind (3 = owned).
std::string owned(GarageItem kind, int truck, int item);
/// T + kind + "ID": the fitted item of that kind.
std::string fitted(GarageItem kind, int truck);

// --- settings, advertising, first run ---------------------------------------------------------
inline constexpr std::string_view kAmbientSound = "AmbientSound";
inline constexpr std::string_view kShaft = "Shaft";
inline constexpr std::string_view kAmplifyColor = "amplifyColor";
inline constexpr std::string_view kQuality = "Quality";
inline constexpr std::string_view kResolution = "Resolution";
inline constexpr std::string_view kAds = "ads";
inline constexpr std::string_view kFirstRun = "FirstRun";
inline constexpr std::string_view kEasySwing = "EasySwing";
/// "AmbientSound": ambient sound flag (3 on).
std::string ambientSound();
/// "Shaft": sun-shafts flag (3 on).
std::string shaft();
/// "amplifyColor": bloom flag (3 on).
std::string amplifyColor();
/// "Quality": chosen quality level.
std::string quality();
/// "Resolution": chosen resolution entry.
std::string resolution();
/// "ads": 1 = advertisements off.
std::string ads();
/// "FirstRun": 3 once the first-run values are written.
std::string firstRun();
/// "EasySwing": the crane's load swings more damped (3 on).
std::string easySwing();

// --- the player's key bindings ---------------------------------------------------------------
inline constexpr std::string_view kKeyBinding = "Key";
/// "Key" + the binding's field name ("KeyrotationCraneLeft"): the key code the player chose for
/// it; absent while the scene's own binding holds.
std::string keyBinding(std::string_view field);

/// Flag value meaning on / owned.
inline constexpr int kFlagOn = 3;

}  // namespace og::keys
