/*
 * Binds the menu-side component classes to the names, fields and operations that content uses. The
 * family screens go through three templates, so the families share one field list and differ in
 * the type names, which come from the family table or from the loader class. The other components
 * are added directly. A quoted name is independent of the C++ member beside it: renaming the
 * member changes nothing for content, while changing the string breaks content that still uses the
 * old one.
 */
#include "menus/menu_register.h"

#include <string>

#include "menus/delete_all.h"
#include "menus/family_complete.h"
#include "menus/family_level_loader.h"
#include "menus/family_level_select.h"
#include "menus/family_result.h"
#include "menus/giris.h"
#include "menus/store_links.h"
#include "menus/kapatyeni.h"
#include "menus/kilitkontrol.h"
#include "menus/kontrol.h"
#include "menus/main_menu.h"
#include "menus/menu_pages.h"
#include "menus/sistem.h"
#include "menus/sliderkova.h"
#include "menus/statistics.h"
#include "missions/way_points_for_old_verion.h"
#include "platform/content/registry.h"

namespace og {

namespace {

// Registers one family's level list under the name in its family row. A field added here reaches
// every family that is passed to this template.
template <keys::FamilyId F>
void addLevelSelect(Registry& r) {
  using L = FamilyLevelSelect<F>;
  r.add<L>(std::string(keys::family(F).levelSelectType))
      .field("Locks", &L::Locks)
      .field("currentMenu", &L::currentMenu)
      .field("nextMenu", &L::nextMenu)
      .field("star1Level", &L::star1Level)
      .field("star2Level", &L::star2Level)
      .field("star3Level", &L::star3Level)
      .field("bestTime", &L::bestTime)
      .field("untimedLevels", &L::untimedLevels)
      .field("selectDialog", &L::selectDialog)
      .field("loading", &L::loading)
      .field("gecikme", &L::gecikme)
      .op("SelectLevel", &L::SelectLevel)
      .op("SelectLevelNow", &L::SelectLevelNow)
      .check([](const L& s) -> std::string {
        // The three star lists are measured against bestTime, so a level with a time also has its
        // star entries. With 10 times and 9 entries in star2Level the message is returned; with 12
        // entries it is not, since longer lists are accepted.
        const size_t n = s.bestTime.size();
        return s.star1Level.size() < n || s.star2Level.size() < n || s.star3Level.size() < n
                   ? "each star list needs at least as many entries as bestTime"
                   : "";
      });
}

// Slot is part of the type, so two slots of one family are two separate component classes, each
// registered under its own componentName().
template <keys::FamilyId F, int Slot = 0>
void addLoader(Registry& r) {
  using L = FamilyLevelLoader<F, Slot>;
  r.add<L>(std::string(L::componentName())).field("Levels", &L::Levels);
}

// Returns the registration so that a caller can chain further operations onto it, as the Dozer
// call does with durdur and devam. The manager member is not offered as a field because the
// screen's start sequence finds it.
template <keys::FamilyId F>
auto addResultScreen(Registry& r) {
  using S = FamilyResult<F>;
  return r.add<S>(std::string(keys::family(F).resultType))
      .field("LoadingTXT", &S::LoadingTXT)
      .field("garageName", &S::garageName)
      .op("ActiveHelper", &S::ActiveHelper)
      .op("Continue", &S::Continue)
      .op("Retry", &S::Retry)
      .op("Exit", &S::Exit);
}

}  // namespace

void registerMenuComponents(Registry& r) {
  using enum keys::FamilyId;
  // Names from the family table: "LevelSelectvinc", "LevelLoaderDozer", "Success", ...
  addLevelSelect<Crane>(r);
  addLevelSelect<Forklift>(r);
  addLevelSelect<Tractor>(r);

  addLoader<Dozer>(r);
  addLoader<Crane>(r);
  // The crane family has a second loader, slot 1, with its own Levels field beside that of slot 0.
  addLoader<Crane, 1>(r);
  addLoader<Forklift>(r);
  addLoader<Tractor>(r);
  r.add<FamilyComplete>("FamilyComplete")
      .field("message", &FamilyComplete::message)
      .field("levelHud", &FamilyComplete::levelHud);

  // The dozer's screen also pauses; the forklift and tractor scenes use it for their pause too.
  addResultScreen<Dozer>(r).op("durdur", &Success::durdur).op("devam", &Success::devam);
  // These three use the shared operations alone, so the returned registration is dropped.
  addResultScreen<Tractor>(r);
  addResultScreen<Forklift>(r);
  addResultScreen<Crane>(r);

  r.add<giris>("giris")
      .op("cik", &giris::cik)
      .op("rate", &giris::rate)
      .op("MORE", &giris::MORE)
      .op("noads", &giris::noads)
      .op("unlocklevels", &giris::unlocklevels);
  r.add<StoreLinkButtons>("StoreLinkButtons")
      .field("rateButton", &StoreLinkButtons::rateButton)
      .field("moreButton", &StoreLinkButtons::moreButton);
  r.add<MainMenu>("MainMenu").field("Loading", &MainMenu::Loading).op("LoadLevel", &MainMenu::LoadLevel).op("Exit", &MainMenu::Exit);
  r.add<MenuPages>("MenuPages").field("pages", &MenuPages::pages).field("startPage", &MenuPages::startPage).op("ShowPage", &MenuPages::ShowPage).op("HideAll", &MenuPages::HideAll);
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
  // W1P can be filled by content, but kapatyeni::start clears it and collects the tagged objects
  // again, so a set list matters only to calls made before that.
  r.add<kapatyeni>("kapatyeni").field("W1P", &kapatyeni::W1P).op("kapat", &kapatyeni::kapat).op("ac", &kapatyeni::ac);
  r.add<sistem>("sistem").field("get", &sistem::get);
  // The class has a trailing underscore because delete is a C++ keyword; content uses the plain
  // word.
  r.add<delete_>("delete");
  r.add<kilitkontrol>("kilitkontrol");
  // Has no fields, and its start and update are empty; the name alone is what scenes need from it.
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

}  // namespace og
