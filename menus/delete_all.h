#pragma once
// Clears the whole preference store when its scene starts (the full reset). Registered as
// "delete"; the class carries an underscore because the word is taken in C++.

#include "platform/core/component.h"

namespace og {

class delete_ : public Component {
 public:
  void start() override;
};

}  // namespace og
