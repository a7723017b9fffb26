#pragma once
// Image effects that a camera draws over its picture while the component on the camera's object
// is enabled.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

/// Light shafts streaming from the sun across the bright parts of the picture.
class SunShafts : public Component {
 public:
  float intensity = 1.0f;
  Vec4 color{1.f, 0.92f, 0.75f, 1.f};
  /// Brightness above which a pixel feeds the shafts.
  float threshold = 0.75f;
  /// How far the shafts reach, as a fraction of the screen.
  float length = 0.6f;
};

/// A glow around bright pixels.
class Bloom : public Component {
 public:
  float intensity = 0.7f;
  float threshold = 0.8f;
};

}  // namespace og
