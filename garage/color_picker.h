#pragma once
// The garage's paint swatches: stores the colour under the selected vehicle and paints the
// player's vehicle with it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class ColorPicker : public Component {
 public:
  /// Paint by colour id.
  std::vector<Vec4> Colors;

  /// Button handler. An id with no colour in the table changes nothing.
  void SetColor(int id);
};

}  // namespace og
