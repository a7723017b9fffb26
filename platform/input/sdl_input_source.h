#pragma once
// Live input from SDL2. The app pumps SDL's events and hands each to handleEvent(); Input reads
// what piled up at the start of the next frame. Window-level requests (quit, resize, F11
// fullscreen, F12 screenshot) are kept as flags for the app.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/input/input_frame.h"

namespace og {

class SdlInputSource : public InputSource {
 public:
  SdlInputSource() = default;
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  /// Takes one SDL event (keys, mouse, wheel, fingers, controllers, window).
  void handleEvent(const SDL_Event& e);
  /// Controllers open now (SDL sends an added event for each one plugged in, at start too).
  int padCount() const { return static_cast<int>(pads_.size()); }
  /// The window's size in pixels, for flipping y to a bottom-left origin (resizes update it).
  void setWindowSize(int width, int height);

  void nextFrame(float dt, FrameInput& out) override;
  void applyCursor(bool locked, bool visible) override;

  /// The window was closed or the system asked to quit.
  bool quitRequested() const { return quit_; }
  /// F11 was pressed since the last call.
  bool takeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }
  /// F12 was pressed since the last call.
  bool takeScreenshotRequest() { return std::exchange(screenshot_, false); }
  /// The new window size, if it changed since the last call.
  std::optional<std::pair<int, int>> takeResize() { return std::exchange(resized_, std::nullopt); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float values[static_cast<int>(PadInput::Count)] = {};
  };
  void key(KeyCode k, bool down);
  void releaseAll();
  void openPad(int deviceIndex);
  /// Sends the combined value of `p` over every controller when it changed.
  void padChanged(PadInput p);
  void padChangedAll();
  Vec2 toWindow(float x, float y) const { return {x, static_cast<float>(height_) - y}; }

  FrameInput pending_;
  bool held_[kKeyCodeCount] = {};
  std::map<SDL_JoystickID, Pad> pads_;
  float sentPad_[static_cast<int>(PadInput::Count)] = {};
  std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids to small ids from 0
  int width_ = 1280, height_ = 720;
  bool quit_ = false;
  bool fullscreenToggle_ = false;
  bool screenshot_ = false;
  std::optional<std::pair<int, int>> resized_;
};

/// The key code of an SDL scancode (KeyCode::None for keys the game does not name).
KeyCode keyFromScancode(SDL_Scancode sc);

}  // namespace og
