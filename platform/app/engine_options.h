#pragma once
// What the engine keeps of the player's screen and sound choices, across runs, in the preference
// store under its own "Engine." keys: quality level, resolution, master and music volume, vsync
// and fullscreen. Every setter stores and applies at once where there is something to apply it
// to: the window (its size, or the render scale while fullscreen), the sound device, the quality
// settings. Without a window or sound device the choices are only stored.

#include <string_view>

namespace og {

class Engine;
class GraphicsContext;

class EngineOptions {
 public:
  EngineOptions(Engine& engine, GraphicsContext* window) : engine_(engine), window_(window) {}

  /// The app's options; a windowless one is made on first use.
  static EngineOptions& of(Engine& engine);

  /// Reads every stored choice and applies it; the app calls it once window and sound are up.
  /// `keepWindowSize` leaves a size given on the command line alone.
  void restore(bool keepWindowSize = false);
  /// Stores the quality level when it changed since the last call or restore: whoever switched
  /// it (the settings page, the menu's buttons), the next run starts with it.
  void rememberQuality();

  /// 0 x 0 is the display's own resolution. In a window the window takes the size; fullscreen,
  /// the picture is drawn at that height's share of the display and stretched.
  void setResolution(int width, int height);
  /// A resolution entry as the settings page lists it: "1600 x 900", or "Native" for 0 x 0.
  /// Anything else is logged and changes nothing; returns whether it was taken.
  bool setResolution(std::string_view entry);
  /// Volumes in [0, 1]; anything else is clamped, NaN taken as 1.
  void setMasterVolume(float volume);
  void setMusicVolume(float volume);
  void setVsync(bool on);
  void setFullscreen(bool on);

  int width() const;
  int height() const;
  float masterVolume() const;
  float musicVolume() const;
  bool vsync() const;
  bool fullscreen() const;

 private:
  void applyResolution();
  void applyVolumes();
  Engine& engine_;
  GraphicsContext* window_;
  int seenQuality_ = -1;
};

}  // namespace og
