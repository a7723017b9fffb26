#pragma once
// Placed in menu scenes without behaviour of its own; kept so those scenes load as they are.

#include "platform/core/component.h"

namespace og {

class sliderkova : public Component {
 public:
  void start() override {}
  void update() override {}
};

}  // namespace og
