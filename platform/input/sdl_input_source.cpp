/*
 * Turns SDL2 events into per-frame input. handleEvent() updates what is held, per controller and
 * per finger, and queues the resulting changes in pending_, which nextFrame() hands over and
 * empties. Keys and mouse buttons share one path that drops non-transitions, and controllers are
 * merged into one virtual pad. Positions are flipped from SDL's top-left origin using the stored
 * window size, so that size must be current before pointer events arrive. Quit, resize, fullscreen
 * and screenshot requests bypass pending_ and stay in their own members.
 */
#include "platform/input/sdl_input_source.h"

#include <algorithm>
#include <cmath>

namespace og {

// PadInput follows SDL's numbering, so events convert by offset.
static_assert(static_cast<int>(PadInput::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// Axes follow the buttons in PadInput, so subtracting kPadButtonCount gives SDL's axis number; the
// axis case in handleEvent() adds it back.
static_assert(static_cast<int>(PadInput::RightTrigger) - kPadButtonCount == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// Scancodes name physical key positions, so the result does not depend on the keyboard layout.
// Runs that are consecutive in both enums convert by offset: SDL_SCANCODE_C is A + 2 and gives
// KeyCode::A + 2. Reordering KeyCode inside such a run would break this. SDL puts 0 after 9 on
// both the top row and the keypad, so the zeros are cases of the switch, and F13 does not follow
// F12 in SDL, so the function keys need two ranges.
KeyCode keyFromScancode(SDL_Scancode sc) {
  auto offset = [](KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); };
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return offset(KeyCode::A, sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return offset(KeyCode::Alpha1, sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return offset(KeyCode::F1, sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F15) return offset(KeyCode::F13, sc - SDL_SCANCODE_F13);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return offset(KeyCode::Keypad1, sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
    case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
    case SDL_SCANCODE_GRAVE: return KeyCode::Backquote;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    case SDL_SCANCODE_CAPSLOCK: return KeyCode::CapsLock;
    case SDL_SCANCODE_PRINTSCREEN: return KeyCode::Print;
    case SDL_SCANCODE_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDL_SCANCODE_PAUSE: return KeyCode::Pause;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDL_SCANCODE_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
    case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
    case SDL_SCANCODE_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDL_SCANCODE_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDL_SCANCODE_CLEAR: return KeyCode::Clear;
    case SDL_SCANCODE_MENU:
    case SDL_SCANCODE_APPLICATION: return KeyCode::Menu;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_LGUI: return KeyCode::LeftCommand;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_RGUI: return KeyCode::RightCommand;
    default: return KeyCode::None;
  }
}

namespace {

// SDL numbers middle before right, while here right is Mouse1 and middle Mouse2, so an offset
// would swap them.
KeyCode mouseButtonKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    case SDL_BUTTON_X1: return KeyCode::Mouse3;
    case SDL_BUTTON_X2: return KeyCode::Mouse4;
    default: return KeyCode::None;
  }
}

// SDL's raw axis as a float: sticks in [-1, 1], triggers in [0, 1].
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f); }

}  // namespace

// The source owns the controllers it opened, so it must go while SDL is still running. An entry
// can hold a null controller, for instance when opening it failed.
SdlInputSource::~SdlInputSource() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// Clamps to at least 1, so a 0 by 0 size is kept as 1 by 1.
void SdlInputSource::setWindowSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

// Queues a transition only when the held state really changes. KeyCode::None stops here, so
// callers may pass unmapped keys and buttons straight in.
void SdlInputSource::key(KeyCode k, bool down) {
  if (k == KeyCode::None) return;
  auto i = static_cast<size_t>(k);
  if (held_[i] == down) return;  // repeats and duplicate releases are not transitions
  held_[i] = down;
  pending_.keys.push_back({k, down});
}

// Goes through key() so that each release is also queued for the next frame and held_ stays in
// step. Mouse buttons are let go too; controllers and fingers are not touched.
void SdlInputSource::releaseAll() {
  // Keys released while another window has focus never reach us; let them go now.
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (held_[i]) key(static_cast<KeyCode>(i), false);
}

// The value of largest magnitude wins, sign kept: 0.3 on one controller and -0.8 on another gives
// -0.8. On equal magnitudes the lowest instance id wins. Comparing with sentPad_ means a change on
// a controller that is outweighed queues nothing.
void SdlInputSource::padChanged(PadInput p) {
  const auto i = static_cast<size_t>(p);
  float value = 0.f;
  for (const auto& [id, pad] : pads_)
    if (std::fabs(pad.values[i]) > std::fabs(value)) value = pad.values[i];
  if (value == sentPad_[i]) return;
  sentPad_[i] = value;
  pending_.pad.push_back({p, value});
}

void SdlInputSource::padChangedAll() {
  for (int p = 0; p < static_cast<int>(PadInput::Count); ++p) padChanged(static_cast<PadInput>(p));
}

void SdlInputSource::openPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // Entries are keyed by instance id, which later events carry, and not by the device index, which
  // can shift as devices come and go.
  Pad& pad = pads_[SDL_JoystickGetDeviceInstanceID(deviceIndex)];
  if (!pad.controller) pad.controller = SDL_GameControllerOpen(deviceIndex);  // once, however often it is announced
}

void SdlInputSource::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      // Auto-repeat must not raise the one-shot requests again while the key stays down. F11 and
      // F12 still reach key() below like other keys.
      if (down && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) fullscreenToggle_ = true;
        if (e.key.keysym.scancode == SDL_SCANCODE_F12) screenshot_ = true;
      }
      key(keyFromScancode(e.key.keysym.scancode), down);
      break;
    }
    case SDL_MOUSEMOTION:
      pending_.mousePosition = toWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Motion adds up over the frame while the position keeps only the latest. SDL's y grows
      // downwards, hence the minus.
      pending_.mouseDelta += Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pending_.mousePosition = toWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      key(mouseButtonKey(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      float y = e.wheel.preciseY;
      // A flipped wheel reports reversed values, so negating them gives the same sign for both
      // settings.
      pending_.scroll += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) {
        // A finger not being tracked has no touch to end.
        if (e.type == SDL_FINGERUP) break;
        // The smallest id no finger holds, as a touch screen numbers them.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
        // Ids are reused: with 0 and 1 down, lifting 0 gives the next finger 0 again.
        it = fingers_.emplace(e.tfinger.fingerId, id).first;
      }
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      // SDL gives finger positions as fractions of the window: y 0.25 at height 720 is 180 from
      // the top, so 540 here.
      pending_.touches.push_back(
          {it->second, phase, toWindow(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_))});
      // Only now, as the queued touch reads its id through this iterator.
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
      break;
    }
    // Here SDL's field is a device index; in the removal event it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Whatever it held lets go, so a pulled cable does not leave the throttle open.
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        if (it->second.controller) SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
        // After the erase, so the lost controller no longer counts: an input it held drops to the
        // strongest value left on the others, or to 0.
        padChangedAll();
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // Keeps the index within Pad::values.
      if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
      const auto p = static_cast<PadInput>(kPadButtonCount + e.caxis.axis);
      pads_[e.caxis.which].values[static_cast<size_t>(p)] = axisValue(e.caxis.value);
      padChanged(p);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (e.cbutton.button >= kPadButtonCount) break;  // paddles and the touchpad are not used
      const auto p = static_cast<PadInput>(e.cbutton.button);
      // Stored as 1 or 0 so buttons merge as axes do: one held on two controllers stays down until
      // both let go.
      pads_[e.cbutton.which].values[static_cast<size_t>(p)] = e.type == SDL_CONTROLLERBUTTONDOWN ? 1.f : 0.f;
      padChanged(p);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        setWindowSize(e.window.data1, e.window.data2);
        // Takes the clamped size; of several resizes before the app asks, the last one stands.
        resized_ = std::pair{width_, height_};
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseAll();
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        quit_ = true;
      }
      break;
    default: break;
  }
}

void SdlInputSource::nextFrame(float dt, FrameInput& out) {
  out = std::move(pending_);
  // Moving leaves plain numbers such as the scroll amount in place, so without this they would be
  // delivered again next frame. Held keys, controller values and finger ids live outside pending_
  // and carry over.
  pending_.clear();
}

void SdlInputSource::applyCursor(bool locked, bool visible) {
  // Without SDL's video subsystem there is no cursor to change.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  // Locking wins over visibility: a locked cursor is hidden even when visible is true.
  SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace og
