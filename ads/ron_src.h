#pragma once
// Initialises the ad-mediation SDK with the application key and the four unit kinds.

#include "platform/core/component.h"

namespace og {

class RonSrc : public Component {
 public:
  void start() override;
};

}  // namespace og
