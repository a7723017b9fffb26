#pragma once
// Hides and shows the scene's information panels (objects tagged "bilgi").

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class kapatyeni : public Component {
 public:
  /// The information panels; the scene's list until the start step collects the active ones.
  std::vector<Ref<SceneObject>> W1P;

  void start() override;
  /// Hides every panel of the list.
  void kapat();
  /// Shows every panel of the list.
  void ac();

 private:
  Routine numara();
  void collectPanels();
};

}  // namespace og
