#pragma once
// The mission kit's first-run values: on a store that has never been set up, writes the
// starting progress, money, settings and owned garage items.

#include "platform/core/component.h"

namespace og {

class Registry;

class FirstRunValues : public Component {
 public:
  /// Money on a fresh install.
  int startingCoins = 1000;

  void start() override;
};

/// Adds FirstRunValues to the registry.
void registerFirstRunComponents(Registry& r);

}  // namespace og
