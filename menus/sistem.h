#pragma once
// Hides the information panels when its scene starts.

#include "menus/kapatyeni.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class sistem : public Component {
 public:
  /// The panel switch whose `kapat` runs at start.
  Ref<kapatyeni> get;

  void start() override;
};

}  // namespace og
