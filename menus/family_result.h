#pragma once
// A family's result screen: continue to the next level, retry, exit, the helper toggle and the
// pause. One template for every family; what differs is a row of the family table. Of Continue,
// Retry and Exit only the first tap acts: a double tap, or two buttons in one frame, must not
// advance two levels or undo a continue.

#include <string>

#include "missions/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "progress/keys.h"

namespace og {

template <keys::FamilyId F>
class FamilyResult : public Component {
 public:
  /// Label the family's retry text goes into while a retry loads.
  Ref<Text> LoadingTXT;
  /// The level's mission manager, found by the start sequence.
  Ref<ParkingManager> manager;
  /// Kept for the scenes that set it; nothing reads it.
  std::string garageName = "Garage";

  void start() override;
  /// Shows the mission manager's helper object when hidden, hides it when shown.
  void ActiveHelper();
  /// Moves the family to its next level and reloads the scene.
  void Continue();
  /// Reloads the scene at the same level.
  void Retry();
  /// Leaves to the entry scene.
  void Exit();
  /// Pauses the game: scaled time, physics and timers stop.
  void durdur();
  /// Resumes the game.
  void devam();

 private:
  Routine findManager();
  /// True for the first of Continue, Retry and Exit while no scene switch is pending.
  bool firstAction();
  bool acted_ = false;
};

extern template class FamilyResult<keys::FamilyId::Dozer>;
extern template class FamilyResult<keys::FamilyId::Crane>;
extern template class FamilyResult<keys::FamilyId::Forklift>;
extern template class FamilyResult<keys::FamilyId::Tractor>;

using Success = FamilyResult<keys::FamilyId::Dozer>;
using successvinc = FamilyResult<keys::FamilyId::Crane>;
using successforklift = FamilyResult<keys::FamilyId::Forklift>;
using SuccessTraktor = FamilyResult<keys::FamilyId::Tractor>;

}  // namespace og
