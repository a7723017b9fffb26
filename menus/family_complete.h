#pragma once
// Beside a family's level loader: when the saved index has gone past the family's last level,
// shows a message object (which says the family is complete and offers the way to the menu) and
// hides the HUD pieces that only speak of a level, so no empty goal line is left on screen.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class FamilyComplete : public Component {
 public:
  /// Shown when every level of the family has been continued past; hidden otherwise.
  Ref<SceneObject> message;
  /// Hidden when the family is complete; left as the scene has them otherwise.
  std::vector<Ref<SceneObject>> levelHud;

  void start() override;
  /// True when the loader on this object has no level for the saved index because it is past the end.
  bool familyFinished() const;
};

}  // namespace og
