#pragma once
// Hides the information panels when its scene starts.

#include "flow/kapatyeni.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og::flow {

class sistem : public Component {
 public:
  /// The panel switch whose `kapat` runs at start.
  Ref<kapatyeni> get;

  void start() override;
};

}  // namespace og::flow
