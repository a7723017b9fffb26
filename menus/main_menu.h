#pragma once
// Menu buttons that load a scene by name behind a "loading" overlay, or quit.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class MainMenu : public Component {
 public:
  /// The "loading" overlay shown before a scene load.
  Ref<SceneObject> Loading;

  /// Shows `Loading`, then loads the scene called `name`.
  void LoadLevel(std::string name);
  /// Quits the application.
  void Exit();
};

}  // namespace og
