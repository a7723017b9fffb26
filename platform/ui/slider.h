#pragma once
// A value picked along a track. A finger sets the value where it goes down and drags it; the
// finger stays with the slider when it slides off. Every change, from a finger or from code
// through setValue, runs onValueChanged with the new value. `fillRect` and `handleRect`
// (objects with a RectWidget) are stretched and moved to show the value.

#include <vector>

#include "platform/core/enum_names.h"
#include "platform/ui/selectable.h"

namespace og {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  float value = 0.f;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<SceneObject> fillRect;
  Ref<SceneObject> handleRect;
  std::vector<OperationCall> onValueChanged;

  /// Sets the value, clamped to the range (rounded with wholeNumbers); runs onValueChanged when
  /// it changes.
  void setValue(float v);
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const;

  void awake() override;
  void pointerDown(const PointerAt& p) override;
  void pointerMove(const PointerAt& p) override;
  void pointerUp(const PointerAt& p) override;
  void pointerCancel(int id) override;
  bool pressed() const override { return held_; }
  bool keepsFingerOutside() const override { return true; }

 private:
  float clampValue(float v) const;
  void dragTo(const PointerAt& p);
  void showValue();
  int finger_ = 0;
  bool held_ = false;
};

}  // namespace og

namespace og {
/// Slider directions by name in content.
template <>
struct EnumNames<SliderDirection> {
  static constexpr bool kNamed = true;
  static std::optional<SliderDirection> parse(std::string_view s);
  static std::string name(SliderDirection d);
};
}  // namespace og
