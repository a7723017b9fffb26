/*
 * Opens scenes by entry name behind a loading panel and checks the level choices that lead there.
 * A level selection is compared with the count read in awake(), stored, and then its family's
 * entry is opened. open() prepares the panel and starts the routines, and loadRoutine() makes the
 * actual switch. The bar has two sources, fakeRoutine() for simulated loads and the scene's
 * LoadProgress for real ones, and both go through setProgress().
 */
#include "kit/loading_screen.h"

#include "platform/core/load_progress.h"

#include <algorithm>
#include <cmath>

#include "progress/keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace og {


// Matching is exact, so "async" in lower case gives nullopt.
std::optional<LoadingType> EnumNames<LoadingType>::parse(std::string_view s) {
  if (s == "Async") return LoadingType::Async;
  if (s == "Fake") return LoadingType::Fake;
  return std::nullopt;
}

std::string EnumNames<LoadingType>::name(LoadingType t) { return t == LoadingType::Fake ? "Fake" : "Async"; }

namespace {
// Both helpers need the engine to have a preference store.
int savedCount(Engine& e, keys::FamilyId id) { return e.prefs->getInt(keys::levelNum(keys::family(id))); }
void saveIndex(Engine& e, keys::FamilyId id, int index) { e.prefs->setInt(keys::levelId(keys::family(id)), index); }
}  // namespace

void LoadingScreen::awake() {
  // The counts are read once; a later change is seen at the next wake-up.
  temp = savedCount(engine(), keys::FamilyId::Dozer);
  tempvinc = savedCount(engine(), keys::FamilyId::Crane);
  tempforklift = savedCount(engine(), keys::FamilyId::Forklift);
  tempTraktor = savedCount(engine(), keys::FamilyId::Tractor);

  if (SceneObject* panel = loadingPanel.get()) panel->setActive(false);
  progress_ = 0.f;
  showProgress();
}

// The runner asks the scene, not this type, for a display of the next load's progress.
void LoadingScreen::onEnable() {
  // The callback captures `this`, so it must not outlive the component; onDisable() and
  // onDestroy() both withdraw it.
  scene().system<LoadProgress>().install(*this, [this](float p) { setProgress(p); });
}
void LoadingScreen::onDisable() { scene().system<LoadProgress>().withdraw(*this); }
void LoadingScreen::onDestroy() { scene().system<LoadProgress>().withdraw(*this); }

const SceneEntry* LoadingScreen::findEntry(std::string_view name) const {
  for (const SceneEntry& e : scenes)
    if (e.name == name) return &e;
  return nullptr;
}

// The current entry is kept as an index and checked here on each use, so a `scenes` list changed
// while a routine waits cannot leave a stale pointer.
const SceneEntry* LoadingScreen::currentEntry() const {
  return current_ >= 0 && current_ < static_cast<int>(scenes.size()) ? &scenes[static_cast<size_t>(current_)] : nullptr;
}

void LoadingScreen::prepare(const SceneEntry& entry) {
  if (SceneObject* panel = loadingPanel.get()) panel->setActive(true);
  if (Text* t = titleText.get()) t->text = entry.title;
  if (Text* t = tipText.get()) t->text = entry.tip;
  progress_ = 0.f;
  // Without this reset, a Fake entry opened after an earlier one had finished would switch without
  // waiting for its own progress.
  fakeDone_ = false;
  showProgress();
}

void LoadingScreen::setProgress(float p) {
  // A NaN would pass through the clamp and then be converted to int, which is undefined; such a
  // report leaves the last value showing.
  if (!std::isfinite(p)) return;
  progress_ = std::clamp(p, 0.f, 1.f);
  showProgress();
}

void LoadingScreen::showProgress() {
  if (Image* bar = progressBar.get()) bar->fillAmount = progress_;
  // Rounded down, so 0.999 reads 99% and 100% appears only when progress is complete.
  if (Text* t = progressText.get()) t->text = std::to_string(static_cast<int>(std::floor(progress_ * 100.f))) + "%";
}

void LoadingScreen::open(std::string_view entryName) {
  const SceneEntry* entry = findEntry(entryName);
  // The pointer difference is the entry's index. An unknown name stores -1, and a loadRoutine()
  // already waiting then finds no entry and ends without switching.
  current_ = entry ? static_cast<int>(entry - scenes.data()) : -1;
  if (!entry) return;
  // Both old routines stop before the new entry is prepared; a leftover fakeRoutine() could
  // otherwise move the new bar and set fakeDone_ too early.
  stopRoutine("load");
  stopRoutine("fake");
  prepare(*entry);
  startRoutine("load", loadRoutine());
  if (entry->loadingType == LoadingType::Fake) startRoutine("fake", fakeRoutine());
}

// The panel is drawn at least once before the switch; a Fake entry waits for its simulated
// progress, an Async one switches at once and the app reports the real progress while it loads.
Routine LoadingScreen::loadRoutine() {
  co_await nextFrame();
  const SceneEntry* e = currentEntry();
  if (!e) co_return;
  if (e->loadingType == LoadingType::Fake) co_await until([this] { return fakeDone_; });
  // Looked up again because the wait can span many frames, in which current_ or the list may have
  // changed.
  e = currentEntry();
  if (!e) co_return;
  // An entry with no scene of its own uses its name as the scene to load.
  engine().loadScene(e->scene.empty() ? e->name : e->scene);
}

// Real seconds, so that a load started from a paused game still moves.
Routine LoadingScreen::fakeRoutine() {
  float elapsed = 0.f;
  // With fakeSeconds at 2, a frame of 0.5 s moves the bar by 25%. At 0 the loop is skipped and the
  // load counts as done at once.
  while (elapsed < fakeSeconds) {
    co_await nextFrame();
    elapsed += time().unscaledDeltaTime;
    setProgress(fakeSeconds > 0.f ? elapsed / fakeSeconds : 1.f);
  }
  setProgress(1.f);
  fakeDone_ = true;
}

void LoadingScreen::LoadScene(std::string name) { open(name); }

// The count itself is accepted: with temp at 3, index 3 passes and 4 returns with nothing stored
// or opened. The index is saved before the scene opens, so it is already in the store when the
// switch comes. The other three selections work the same way on their own counts.
void LoadingScreen::SelectLevel(int id) {
  if (id > temp) return;
  tempID = id;
  saveIndex(engine(), keys::FamilyId::Dozer, id);
  dozersahneac();
}

void LoadingScreen::SelectLevelvinc(int idvinc) {
  // Logged before the check, so refused choices show too; the two numbers run together, 2 and 13
  // giving "selam213".
  log().game("selam" + std::to_string(idvinc) + std::to_string(tempvinc));
  if (idvinc > tempvinc) return;
  tempIDvinc = idvinc;
  saveIndex(engine(), keys::FamilyId::Crane, idvinc);
  vincsahneac();
}

void LoadingScreen::SelectLevelForklift(int idforklift) {
  if (idforklift > tempforklift) return;
  tempIDforklift = idforklift;
  saveIndex(engine(), keys::FamilyId::Forklift, idforklift);
  forkliftsahneac();
}

void LoadingScreen::SelectLevelTraktor(int idTraktor) {
  if (idTraktor > tempTraktor) return;
  tempIDTraktor = idTraktor;
  saveIndex(engine(), keys::FamilyId::Tractor, idTraktor);
  traktorsahneac();
}

// These four open a family's scene without touching the stored level index.
void LoadingScreen::dozersahneac() { open(keys::family(keys::FamilyId::Dozer).sceneEntry); }
void LoadingScreen::vincsahneac() { open(keys::family(keys::FamilyId::Crane).sceneEntry); }
void LoadingScreen::forkliftsahneac() { open(keys::family(keys::FamilyId::Forklift).sceneEntry); }
void LoadingScreen::traktorsahneac() { open(keys::family(keys::FamilyId::Tractor).sceneEntry); }

void registerLoadingScreenComponents(Registry& r) {
  r.add<LoadingScreen>("LoadingScreen")
      .field("scenes", &LoadingScreen::scenes)
      .field("loadingPanel", &LoadingScreen::loadingPanel)
      .field("progressBar", &LoadingScreen::progressBar)
      .field("progressText", &LoadingScreen::progressText)
      .field("titleText", &LoadingScreen::titleText)
      .field("tipText", &LoadingScreen::tipText)
      .field("fakeSeconds", &LoadingScreen::fakeSeconds)
      .op("LoadScene", &LoadingScreen::LoadScene)
      .op("SelectLevel", &LoadingScreen::SelectLevel)
      .op("SelectLevelvinc", &LoadingScreen::SelectLevelvinc)
      .op("SelectLevelForklift", &LoadingScreen::SelectLevelForklift)
      .op("SelectLevelTraktor", &LoadingScreen::SelectLevelTraktor)
      .op("dozersahneac", &LoadingScreen::dozersahneac)
      .op("vincsahneac", &LoadingScreen::vincsahneac)
      .op("forkliftsahneac", &LoadingScreen::forkliftsahneac)
      .op("traktorsahneac", &LoadingScreen::traktorsahneac)
      .check([](const LoadingScreen& s) -> std::string {
        for (size_t i = 0; i < s.scenes.size(); ++i) {
          if (s.scenes[i].name.empty()) return "scene entry " + std::to_string(i) + " has no name";
          // findEntry() returns the first match, so a second entry with the same name could never
          // be opened by it.
          for (size_t j = 0; j < i; ++j)
            if (s.scenes[j].name == s.scenes[i].name) return "scene entry \"" + s.scenes[i].name + "\" is listed twice";
        }
        // An infinite fakeSeconds passes the first comparison but would keep fakeRoutine() from
        // ever finishing.
        return s.fakeSeconds >= 0.f && std::isfinite(s.fakeSeconds) ? "" : "fakeSeconds must be 0 or more";
      });
}

}  // namespace og
