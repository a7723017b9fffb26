/*
 * Connects the level-select screen to the dozer family: the component supplies its lists and the
 * family, and the shared LevelChoice opens the list, judges a selection and writes it.
 */
#include "kit/kit_level_select.h"

#include "progress/keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace og {

namespace {
const keys::Family& dozer() { return keys::family(keys::FamilyId::Dozer); }
}  // namespace

void KitLevelSelect::start() {
  // The lists go in by position, and the locks and stars have the same type, so a swapped order
  // would still compile.
  choice_.open(engine(), dozer(), {Locks, star1Level, star2Level, star3Level, bestTime, untimedLevels});
}

void KitLevelSelect::SelectLevel(int id) { choice_.select(engine(), dozer(), id); }

void KitLevelSelect::SelectLevelNow() { choice_.selectNow(engine(), dozer()); }

void registerKitLevelSelectComponents(Registry& r) {
  r.add<KitLevelSelect>("KitLevelSelect")
      .field("Locks", &KitLevelSelect::Locks)
      .field("star1Level", &KitLevelSelect::star1Level)
      .field("star2Level", &KitLevelSelect::star2Level)
      .field("star3Level", &KitLevelSelect::star3Level)
      .field("bestTime", &KitLevelSelect::bestTime)
      .field("untimedLevels", &KitLevelSelect::untimedLevels)
      .op("SelectLevel", &KitLevelSelect::SelectLevel)
      .op("SelectLevelNow", &KitLevelSelect::SelectLevelNow)
      .check([](const KitLevelSelect& s) -> std::string {
        // Filling goes by bestTime's length, so each star list must reach that far: ten labels
        // with nine third stars are refused, while extra stars pass.
        const size_t n = s.bestTime.size();
        return s.star1Level.size() < n || s.star2Level.size() < n || s.star3Level.size() < n
                   ? "each star list needs at least as many entries as bestTime"
                   : "";
      });
}

}  // namespace og
