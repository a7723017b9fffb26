#pragma once
// A camera object of the menus that removes itself in the garage, which brings its own camera.

#include "platform/core/component.h"

namespace og {

class MenuCamera : public Component {
 public:
  void start() override;
};

}  // namespace og
