/*
 * Registers the menu, level-list, loader and result-screen classes by name, together with the
 * fields and operations each one exposes. Three templates hold the chains that sibling classes
 * share; registerMenuComponents calls them once per class and writes out the chains of the
 * remaining classes itself. The name strings are typed separately from the members, so renaming a
 * member in C++ leaves its registered name as it was.
 */
#include "flow/menu_register.h"

#include <string>

#include "flow/delete_all.h"
#include "flow/family_complete.h"
#include "flow/giris.h"
#include "flow/kapatyeni.h"
#include "flow/kilitkontrol.h"
#include "flow/kontrol.h"
#include "flow/level_loader.h"
#include "flow/level_loader_dozer.h"
#include "flow/level_loader_forklift.h"
#include "flow/level_loader_traktor.h"
#include "flow/level_loader_vinc.h"
#include "flow/level_select_forklift.h"
#include "flow/level_select_traktor.h"
#include "flow/level_select_vinc.h"
#include "flow/main_menu.h"
#include "flow/menu_pages.h"
#include "flow/sistem.h"
#include "flow/sliderkova.h"
#include "flow/statistics.h"
#include "flow/success.h"
#include "flow/success_forklift.h"
#include "flow/success_traktor.h"
#include "flow/success_vinc.h"
#include "flow/way_points_for_old_verion.h"
#include "platform/content/registry.h"

namespace og::flow {

namespace {

// L must have every member named here, including ones the class itself may not use, such as
// currentMenu; a missing one stops the build. The unlocked count and the last accepted index are
// run-time state and are not registered.
template <class L>
void addLevelSelect(Registry& r, const char* name) {
  r.add<L>(name)
      .field("Locks", &L::Locks)
      .field("currentMenu", &L::currentMenu)
      .field("nextMenu", &L::nextMenu)
      .field("star1Level", &L::star1Level)
      .field("star2Level", &L::star2Level)
      .field("star3Level", &L::star3Level)
      .field("bestTime", &L::bestTime)
      .field("selectDialog", &L::selectDialog)
      .field("loading", &L::loading)
      .field("gecikme", &L::gecikme)
      .op("SelectLevel", &L::SelectLevel)
      .op("SelectLevelNow", &L::SelectLevelNow)
      .check([](const L& s) -> std::string {
        // The length of bestTime sets how many entries are filled in, and each of those needs its
        // three stars at the same index. With 10 labels, a star list of 9 gives the message, while
        // one of 12 passes.
        const size_t n = s.bestTime.size();
        return s.star1Level.size() < n || s.star2Level.size() < n || s.star3Level.size() < n
                   ? "each star list needs at least as many entries as bestTime"
                   : "";
      });
}

// Levels is the only value a loader takes. The family is not a field, so choosing the loader class
// is what chooses the family.
template <class L>
void addLoader(Registry& r, const char* name) {
  r.add<L>(name).field("Levels", &L::Levels);
}

// Returns the chain so that a caller can add operations of its own. The manager reference is left
// out because each screen looks it up by tag after it starts.
template <class S>
auto addResultScreen(Registry& r, const char* name) {
  return r.add<S>(name)
      .field("LoadingTXT", &S::LoadingTXT)
      .field("garageName", &S::garageName)
      .op("ActiveHelper", &S::ActiveHelper)
      .op("Continue", &S::Continue)
      .op("Retry", &S::Retry)
      .op("Exit", &S::Exit);
}

}  // namespace

void registerMenuComponents(Registry& r) {
  addLevelSelect<LevelSelectvinc>(r, "LevelSelectvinc");
  addLevelSelect<LevelSelectForklift>(r, "LevelSelectForklift");
  addLevelSelect<LevelSelectTraktor>(r, "LevelSelectTraktor");

  addLoader<LevelLoaderDozer>(r, "LevelLoaderDozer");
  // FamilyComplete treats both this class and LevelLoader as crane loaders, so either can supply
  // its level list.
  addLoader<LevelLoadervinc>(r, "LevelLoadervinc");
  addLoader<LevelLoader>(r, "LevelLoader");
  addLoader<LevelLoaderForklift>(r, "LevelLoaderForklift");
  addLoader<LevelLoaderTraktor>(r, "LevelLoaderTraktor");
  // Only the message is set from outside; the level list is taken from a loader on the same
  // object, and without one the message is hidden.
  r.add<FamilyComplete>("FamilyComplete").field("message", &FamilyComplete::message);

  // Pausing and resuming are added here, outside the template, because the template's operations
  // must exist in all four result screens.
  addResultScreen<Success>(r, "Success").op("durdur", &Success::durdur).op("devam", &Success::devam);
  addResultScreen<SuccessTraktor>(r, "SuccessTraktor");
  addResultScreen<successforklift>(r, "successforklift");
  addResultScreen<successvinc>(r, "successvinc");

  r.add<giris>("giris")
      .op("cik", &giris::cik)
      .op("rate", &giris::rate)
      .op("MORE", &giris::MORE)
      .op("noads", &giris::noads)
      .op("unlocklevels", &giris::unlocklevels);
  r.add<MainMenu>("MainMenu").field("Loading", &MainMenu::Loading).op("LoadLevel", &MainMenu::LoadLevel).op("Exit", &MainMenu::Exit);
  r.add<MenuPages>("MenuPages").field("pages", &MenuPages::pages).field("startPage", &MenuPages::startPage).op("ShowPage", &MenuPages::ShowPage);
  r.add<kontrol>("kontrol")
      .field("reklamlar", &kontrol::reklamlar)
      .field("bir", &kontrol::bir)
      .field("iki", &kontrol::iki)
      .field("uc", &kontrol::uc)
      .op("skydegis", &kontrol::skydegis)
      .op("skydegis2", &kontrol::skydegis2)
      .op("skydegis3", &kontrol::skydegis3)
      .op("yuksek", &kontrol::yuksek)
      .op("orta", &kontrol::orta)
      .op("lows", &kontrol::lows);
  r.add<kapatyeni>("kapatyeni").field("W1P", &kapatyeni::W1P).op("kapat", &kapatyeni::kapat).op("ac", &kapatyeni::ac);
  r.add<sistem>("sistem").field("get", &sistem::get);
  // The class has a trailing underscore because delete is a C++ keyword; the registered name is a
  // string and can do without it.
  r.add<delete_>("delete");
  r.add<kilitkontrol>("kilitkontrol");
  r.add<sliderkova>("sliderkova");
  r.add<WayPointsForOldVerion>("WayPointsForOldVerion").field("waypoints", &WayPointsForOldVerion::waypoints);
  r.add<Statistics>("Statistics")
      .field("TotalPassed", &Statistics::TotalPassed)
      .field("TotalFailed", &Statistics::TotalFailed)
      .field("PassedLevels", &Statistics::PassedLevels)
      .field("TotalCollisions", &Statistics::TotalCollisions)
      .field("TotalScores", &Statistics::TotalScores)
      .field("levelXpTXT", &Statistics::levelXpTXT)
      .field("levelXP", &Statistics::levelXP)
      .op("LoadState", &Statistics::LoadState);
}

}  // namespace og::flow
