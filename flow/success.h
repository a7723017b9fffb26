#pragma once
// Result screen of the dozer family: continue to the next level, retry, exit, and the helper toggle.

#include <string>

#include "flow/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace og::flow {

class Success : public Component {
 public:
  /// Label that reads "Loading..." while a retry loads.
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
};

}  // namespace og::flow
