#pragma once
// A light: the directional sun (casts the shadow map), or a point or spot light such as a
// headlight or an indicator lamp. A light shines while its component is enabled and its object
// is active. Directional and spot lights shine along the node's +z.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace og {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Vec4 color{1.f};
  float intensity = 1.f;
  /// Distance where a point or spot light's reach ends, in metres.
  float range = 10.f;
  /// Full cone angle of a spot light, degrees.
  float spotAngle = 30.f;
  /// Directional lights: casts the sun's shadows.
  bool shadows = true;

  void awake() override;
  void onDestroy() override;
};

template <>
struct EnumNames<LightType> {
  static constexpr bool kNamed = true;
  static std::optional<LightType> parse(std::string_view n);
  static std::string name(LightType v);
};

}  // namespace og
