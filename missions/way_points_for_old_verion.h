#pragma once
// Holds a list of way points in a scene; no operation reads it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class WayPointsForOldVerion : public Component {
 public:
  std::vector<Ref<SceneObject>> waypoints;
};

}  // namespace og
