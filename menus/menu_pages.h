#pragma once
// The pages of a menu screen, one shown at a time; buttons switch between them.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class MenuPages : public Component {
 public:
  /// The pages, by index.
  std::vector<Ref<SceneObject>> pages;
  /// Page shown when the scene starts; below 0 keeps the scene's own visibility.
  int startPage = 0;

  void awake() override;
  /// Shows page `index` and hides the others; an index outside the list changes nothing.
  void ShowPage(int index);
  /// Hides every page (a page laid over another closes this way).
  void HideAll();
};

}  // namespace og
