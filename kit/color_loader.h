#pragma once
// Stand-in for the mission kit's colour loader on each vehicle: paints the body with the entry of
// its eight-colour table that "TruckColor" + its vehicle id holds, and lends its material to the
// garage's colour picker.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace og {

class Material;
class MeshRenderer;
class Registry;

class ColorLoader : public Component {
 public:
  /// The vehicle index whose stored colour this loader shows.
  int carID = 0;
  /// Paint colours by colour index.
  std::vector<Vec4> colors = defaultColors();
  /// The painted body; unset uses the renderer on this object.
  Ref<MeshRenderer> body;

  void start() override;
  /// The body's own material, or nullptr when there is no renderer to paint.
  Material* material();

  static std::vector<Vec4> defaultColors();
};

void registerColorLoaderComponents(Registry& r);

}  // namespace og
