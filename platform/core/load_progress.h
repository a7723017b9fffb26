#pragma once
// How the runner shows a scene load's progress without knowing what shows it: a component of
// the scene being left (a loading screen) installs a display while it is enabled, and the runner
// calls it while it builds the next scene.

#include <functional>
#include <utility>

#include "platform/core/scene.h"

namespace og {

class LoadProgress : public SceneSystem {
 public:
  /// Shows `progress` (0..1) of the load in progress.
  using Display = std::function<void(float progress)>;

  explicit LoadProgress(Scene&) {}

  /// `owner` shows the progress from now on; the latest owner wins.
  void install(const Component& owner, Display display) {
    owner_ = &owner;
    display_ = std::move(display);
  }
  /// Withdraws `owner`'s display; another owner's stays.
  void withdraw(const Component& owner) {
    if (owner_ != &owner) return;
    owner_ = nullptr;
    display_ = {};
  }
  /// The installed display, or an empty function.
  const Display& display() const { return display_; }

 private:
  const Component* owner_ = nullptr;
  Display display_;
};

}  // namespace og
