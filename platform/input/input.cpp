/*
 * Turns one frame of input events into state that can be queried until the next frame. beginFrame
 * pulls events from the source and hands them to applyFrame, which clears the per-frame edges,
 * applies keys and controller events, then advances the smoothed axes and the touch list.
 * Controller events are also translated into key events, so buttons, sticks and triggers share the
 * held, pressed and released sets with the keyboard. getAxis and getAxisRaw only combine values
 * prepared there, apart from noting unknown names.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/log.h"

namespace og {

KeyCode Input::mouseKey(int button) {
  // An out-of-range button becomes None, which valid() rejects, so getMouseButton(7) reads false.
  if (button < 0 || button > 4) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

void Input::beginFrame(float dt) {
  frame_.clear();
  if (source_) source_->nextFrame(dt, frame_);
  applyFrame(frame_, dt);
}

void Input::applyFrame(const FrameInput& frame, float dt) {
  ++frames_;
  pressed_.reset();
  released_.reset();
  for (const KeyEvent& e : frame.keys) keyEvent(e.key, e.down);
  for (const PadEvent& e : frame.pad) padEvent(e);
  // Read after the whole pad list, so several stick events in one frame leave only the final
  // position.
  axes_[Horizontal].pad = pad_.horizontal();
  axes_[Vertical].pad = pad_.vertical();

  for (const AxisEvent& e : frame.axes) {
    float v = std::isfinite(e.value) ? std::clamp(e.value, -1.f, 1.f) : 0.f;
    axes_[e.axis == AnalogAxis::Horizontal ? Horizontal : Vertical].analog = v;
  }
  // Must follow the key and pad events, because updateKeyAxis asks getKey. Through getKey, aliased
  // keys steer too, and captured keys let the value fall back to 0.
  updateKeyAxis(axes_[Horizontal], KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A, dt);
  updateKeyAxis(axes_[Vertical], KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S, dt);

  // The position persists when the pointer did not move, while delta and scroll are replaced each
  // frame and so drop to 0 by themselves.
  if (frame.mousePosition) mousePosition_ = *frame.mousePosition;
  mouseDelta_ = frame.mouseDelta;
  scroll_ = frame.scroll;

  // Fingers lifted last frame are gone; the rest stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.f);
    t.beganThisFrame = false;
  }
  for (const TouchEvent& e : frame.touches) applyTouch(e);

  controls_ = frame.controls;
}

void Input::keyEvent(KeyCode k, bool down) {
  if (!valid(k)) return;
  size_t i = index(k);
  // A press and release inside one frame still shows as both.
  if (down && !held_[i]) pressed_[i] = true;
  if (!down && held_[i]) released_[i] = true;
  held_[i] = down;
}

void Input::padEvent(const PadEvent& e) {
  pad_.apply(e);
  // One axis event can change two keys: a stick flicked from full left to full right releases one
  // and presses the other. Comparing with held_ passes on only real changes.
  for (KeyCode k : Gamepad::keysOf(e.input))
    if (k != KeyCode::None && pad_.held(k) != held_[index(k)]) keyEvent(k, pad_.held(k));
}

void Input::updateKeyAxis(AxisState& a, KeyCode pos1, KeyCode pos2, KeyCode neg1, KeyCode neg2, float dt) {
  float raw = static_cast<float>((getKey(pos1) || getKey(pos2)) ? 1 : 0) - static_cast<float>((getKey(neg1) || getKey(neg2)) ? 1 : 0);
  // On-screen pedals count only when the keys give 0, which includes two opposite keys held
  // together.
  if (raw == 0.f) raw = a.touch;
  a.keyRaw = raw;
  if (raw != 0.f && a.keyValue != 0.f && (raw > 0.f) != (a.keyValue > 0.f)) a.keyValue = 0.f;  // snap on reversal
  float rate = raw != 0.f ? kAxisSensitivity : kAxisGravity;
  // With dt 0.1 a held key moves the value 0, 0.3, 0.6, 0.9, 1; reversing at 0.9 starts from 0 and
  // reaches -0.3 in that same frame.
  a.keyValue = MoveTowards(a.keyValue, raw, rate * std::max(dt, 0.f));
}

void Input::applyTouch(const TouchEvent& e) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
  switch (e.phase) {
    case TouchPhase::Began:
      if (it != touches_.end()) touches_.erase(it);  // a lost lift: start over
      touches_.push_back({e.fingerId, e.position, Vec2(0.f), TouchPhase::Began, true});
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (it == touches_.end()) {
        // A move without a touch-down (the finger came from outside the window): it begins here.
        touches_.push_back({e.fingerId, e.position, Vec2(0.f), TouchPhase::Began, true});
        return;
      }
      {
        Vec2 step = e.position - it->position;
        it->deltaPosition += step;
        it->position = e.position;
        // A finger that went down this frame stays Began even if it also moved, so readers do not
        // miss the start; the movement still adds to its delta.
        if (it->phase != TouchPhase::Began && step != Vec2(0.f)) it->phase = TouchPhase::Moved;
      }
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (it == touches_.end()) return;
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      // The entry stays in the list with its final phase for this frame, and the next applyFrame
      // erases it.
      it->phase = e.phase;
      return;
  }
}

Input::AxisId Input::axisId(std::string_view name) const {
  if (name == "Horizontal") return Horizontal;
  if (name == "Vertical") return Vertical;
  if (name == "Mouse X") return MouseX;
  if (name == "Mouse Y") return MouseY;
  if (name == "Mouse ScrollWheel") return Scroll;
  if (log_ && std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
    warnedAxes_.emplace_back(name);
    log_->line("input", "unknown axis \"" + std::string(name) + "\" reads 0");
  }
  return NotAnAxis;
}

namespace {
// On equal magnitudes the first argument wins, so the nested calls below prefer analog, then pad,
// then keys.
float larger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
}  // namespace

float Input::getAxis(std::string_view name) const {
  const AxisId id = axisId(name);
  if (keysCaptured_ && (id == Horizontal || id == Vertical)) return 0.f;
  switch (id) {
    case Horizontal: return larger(larger(axes_[Horizontal].analog, axes_[Horizontal].pad), axes_[Horizontal].keyValue);
    case Vertical: return larger(larger(axes_[Vertical].analog, axes_[Vertical].pad), axes_[Vertical].keyValue);
    case MouseX: return mouseDelta_.x * kMouseAxisPerPixel;
    case MouseY: return mouseDelta_.y * kMouseAxisPerPixel;
    case Scroll: return scroll_ * kScrollAxisPerNotch;
    case NotAnAxis: break;
  }
  return 0.f;
}

float Input::getAxisRaw(std::string_view name) const {
  const AxisId id = axisId(name);
  if (keysCaptured_ && (id == Horizontal || id == Vertical)) return 0.f;
  switch (id) {
    case Horizontal: return larger(larger(axes_[Horizontal].analog, axes_[Horizontal].pad), axes_[Horizontal].keyRaw);
    case Vertical: return larger(larger(axes_[Vertical].analog, axes_[Vertical].pad), axes_[Vertical].keyRaw);
    // The pointer and wheel axes have no smoothing, so both getters share one result. The second
    // name lookup does not log again, since the name is already in warnedAxes_.
    default: return getAxis(name);
  }
}

void Input::setTouchAxis(std::string_view name, float value) {
  const float v = std::isfinite(value) ? (value > 0.f ? 1.f : value < 0.f ? -1.f : 0.f) : 0.f;
  if (name == "Horizontal") axes_[Horizontal].touch = v;
  else if (name == "Vertical") axes_[Vertical].touch = v;
}

const Touch& Input::touch(int i) const {
  assert(i >= 0 && i < touchCount());
  return touches_[static_cast<size_t>(i)];
}

void Input::setCursorLocked(bool locked) {
  cursorLocked_ = locked;
  if (source_) source_->applyCursor(cursorLocked_, cursorVisible_);
}

void Input::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  if (source_) source_->applyCursor(cursorLocked_, cursorVisible_);
}

}  // namespace og
