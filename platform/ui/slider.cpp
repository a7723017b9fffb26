/*
 * Turns a finger's place along a track into a value and shows it through the anchors of the fill
 * and handle rects. dragTo finds the fraction and passes it to setValue, which clamps, stores,
 * shows and then fires onValueChanged. One finger holds the slider at a time; other ids are
 * ignored until it lifts or is cancelled.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/rect_widget.h"

namespace og {

namespace {
// Indexed by enum value, so the order must match SliderDirection.
constexpr std::string_view kDirNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

std::optional<SliderDirection> EnumNames<SliderDirection>::parse(std::string_view s) {
  for (int i = 0; i < 4; ++i)
    if (kDirNames[i] == s) return SliderDirection(i);
  return std::nullopt;
}
std::string EnumNames<SliderDirection>::name(SliderDirection d) { return std::string(kDirNames[int(d) >= 0 && int(d) < 4 ? int(d) : 0]); }

float Slider::clampValue(float v) const {
  // NaN would pass through std::clamp unchanged, so non-finite input becomes minValue.
  if (!std::isfinite(v)) v = minValue;
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0.f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setValue(float v) {
  v = clampValue(v);
  // With wholeNumbers, a drag that stays on the same number fires nothing.
  if (v == value) return;
  value = v;
  showValue();
  fire(onValueChanged, Json(value));
}

// Corrects the stored value without firing onValueChanged.
void Slider::awake() {
  value = clampValue(value);
  showValue();
}

void Slider::showValue() {
  float t = normalizedValue();
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
  if (SceneObject* f = fillRect.get())
    if (auto* rw = f->getComponent<RectWidget>()) {
      // At a quarter of the range the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
      rw->anchorMin[axis] = reverse ? 1.f - t : 0.f;
      rw->anchorMax[axis] = reverse ? 1.f : t;
    }
  if (SceneObject* h = handleRect.get())
    if (auto* rw = h->getComponent<RectWidget>()) rw->anchorMin[axis] = rw->anchorMax[axis] = reverse ? 1.f - t : t;
}

void Slider::dragTo(const PointerAt& p) {
  auto* rw = object().getComponent<RectWidget>();
  if (!p.positioned || !rw) return;
  const UiRect& r = rw->rect();
  int axis = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
  if (r.size[axis] <= 0.f) return;
  // On a track from -100 to 100, a finger at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  float t = std::clamp((p.local[axis] - r.min[axis]) / r.size[axis], 0.f, 1.f);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.f - t;
  setValue(minValue + (maxValue - minValue) * t);
}

void Slider::pointerDown(const PointerAt& p) {
  if (held_) return;
  held_ = true;
  finger_ = p.id;
  dragTo(p);
}

void Slider::pointerMove(const PointerAt& p) {
  if (held_ && p.id == finger_) dragTo(p);
}

void Slider::pointerUp(const PointerAt& p) {
  if (held_ && p.id == finger_) held_ = false;
}

void Slider::pointerCancel(int id) {
  if (id == finger_) held_ = false;
}

}  // namespace og
