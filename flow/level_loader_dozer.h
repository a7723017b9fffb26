#pragma once
// Level loader of the dozer family: at scene start shows the level the saved index names.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og::flow {

class LevelLoaderDozer : public Component {
 public:
  /// The family's levels in index order.
  std::vector<Ref<SceneObject>> Levels;

  void start() override;
};

}  // namespace og::flow
