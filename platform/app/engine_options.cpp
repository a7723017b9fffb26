/*
 * Keeps the player's choices in the preference store and pushes them to the window, quality
 * settings and sound device. The volume and resolution setters write the store first and then
 * apply by reading back through the getters, which supply defaults and bring stored values into
 * range. The preference store and the window may each be null, so uses of them are guarded.
 * restore() pushes the stored choices out, and rememberQuality() works the other way, picking up
 * level changes made elsewhere.
 */
#include "platform/app/engine_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/graphics_context.h"
#include "platform/render/quality_settings.h"

namespace og {

namespace {

constexpr const char* kQuality = "Engine.Quality";
constexpr const char* kWidth = "Engine.Width";
constexpr const char* kHeight = "Engine.Height";
constexpr const char* kMasterVolume = "Engine.MasterVolume";
constexpr const char* kMusicVolume = "Engine.MusicVolume";
constexpr const char* kVsync = "Engine.Vsync";
constexpr const char* kFullscreen = "Engine.Fullscreen";

// A missing key reads 0, which would mute a fresh install: volumes and vsync default to on.
float storedFloat(const PrefStore* p, const char* key, float fallback) {
  return p && p->find(key) ? p->getFloat(key) : fallback;
}
int storedInt(const PrefStore* p, const char* key, int fallback) { return p && p->find(key) ? p->getInt(key) : fallback; }

// The finite test has to come first: std::clamp lets NaN through, since comparisons with it are
// false. Both infinities also become 1.
float volume01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

// Trims spaces and then demands that the number fill the rest, so "900 " gives 900 while "900p"
// and an empty text fail.
bool parseInt(std::string_view s, int& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// An instance made here has a null window, so its setters store choices without resizing anything.
EngineOptions& EngineOptions::of(Engine& engine) {
  if (auto* o = engine.services.find<EngineOptions>()) return *o;
  return engine.services.set(std::make_unique<EngineOptions>(engine, nullptr));
}

void EngineOptions::restore(bool keepWindowSize) {
  const PrefStore* p = engine_.prefs;
  // Without a stored level the quality settings keep the one they already have.
  if (p && p->find(kQuality)) QualitySettings::of(engine_).setQualityLevel(p->getInt(kQuality));
  // Read back from the settings, not the store, so the next rememberQuality() writes nothing
  // unless the level changes after this point.
  seenQuality_ = QualitySettings::of(engine_).level();
  if (window_) {
    window_->setVsync(vsync());
    // The mode is settled before applyResolution(), which branches on the window's current mode.
    if (fullscreen() != window_->fullscreen()) window_->setFullscreen(fullscreen());
    // A kept window size does not matter in fullscreen, where the resolution changes the render
    // scale and not the window.
    if (p && p->find(kWidth) && (!keepWindowSize || fullscreen())) applyResolution();
  }
  applyVolumes();
}

// seenQuality_ is -1 until restore() runs, so a call before that stores whatever other level is
// current.
void EngineOptions::rememberQuality() {
  const int level = QualitySettings::of(engine_).level();
  if (level == seenQuality_) return;
  seenQuality_ = level;
  if (PrefStore* p = engine_.prefs) p->setInt(kQuality, level);
}

void EngineOptions::setResolution(int width, int height) {
  if (width < 0 || height < 0) return;
  if (PrefStore* p = engine_.prefs) {
    p->setInt(kWidth, width);
    p->setInt(kHeight, height);
  }
  applyResolution();
}

// "1600 x 900" splits at the x into "1600 " and " 900", which parseInt() trims. "0 x 0" is
// refused; the display's own size has to be asked for as "Native".
bool EngineOptions::setResolution(std::string_view entry) {
  if (entry == "Native") {
    setResolution(0, 0);
    return true;
  }
  const size_t x = entry.find('x');
  int w = 0, h = 0;
  if (x == std::string_view::npos || !parseInt(entry.substr(0, x), w) || !parseInt(entry.substr(x + 1), h) || w < 1 ||
      h < 1) {
    engine_.log.line("options", "resolution \"" + std::string(entry) + "\" is neither \"W x H\" nor \"Native\"; unchanged");
    return false;
  }
  setResolution(w, h);
  return true;
}

void EngineOptions::applyResolution() {
  QualitySettings& q = QualitySettings::of(engine_);
  if (!window_) return;
  int dw = 0, dh = 0;
  window_->displaySize(dw, dh);
  const int w = width(), h = height();
  // A stored height of 720 on a 1080 display gives a scale of about 0.67, 1440 is capped at 1, and
  // 0 (native) draws at 1. The stored width plays no part.
  if (window_->fullscreen()) {
    // Fullscreen keeps the display's mode; the picture is drawn smaller and stretched.
    q.setRenderScale(h > 0 && dh > 0 ? std::min(1.f, float(h) / float(dh)) : 1.f);
    return;
  }
  // Undoes a smaller scale left over from fullscreen.
  q.setRenderScale(1.f);
  // Until the player picks a resolution the window keeps the size it opened with.
  if (!engine_.prefs || !engine_.prefs->find(kWidth)) return;
  if (w > 0 && h > 0)
    window_->setSize(w, h);
  else if (dw > 0 && dh > 0)
    window_->setSize(dw, dh);
}

// The clamped value is stored first because applyVolumes() takes it from the store.
void EngineOptions::setMasterVolume(float volume) {
  if (PrefStore* p = engine_.prefs) p->setFloat(kMasterVolume, volume01(volume));
  applyVolumes();
}

void EngineOptions::setMusicVolume(float volume) {
  if (PrefStore* p = engine_.prefs) p->setFloat(kMusicVolume, volume01(volume));
  applyVolumes();
}

void EngineOptions::applyVolumes() {
  if (AudioDevice* d = engine_.services.find<AudioDevice>()) {
    d->setMasterVolume(masterVolume());
    d->setMusicVolume(musicVolume());
  }
}

void EngineOptions::setVsync(bool on) {
  if (PrefStore* p = engine_.prefs) p->setInt(kVsync, on ? 1 : 0);
  // A refused choice stays stored, so restore() tries it again on the next run.
  if (window_ && !window_->setVsync(on)) engine_.log.line("options", "the driver refuses to change vsync");
}

void EngineOptions::setFullscreen(bool on) {
  if (PrefStore* p = engine_.prefs) p->setInt(kFullscreen, on ? 1 : 0);
  if (!window_) return;
  // Must precede applyResolution(), which asks the window whether it is fullscreen.
  window_->setFullscreen(on);
  applyResolution();
}

// A negative stored size reads as 0, which means native.
int EngineOptions::width() const { return std::max(0, storedInt(engine_.prefs, kWidth, 0)); }
int EngineOptions::height() const { return std::max(0, storedInt(engine_.prefs, kHeight, 0)); }
float EngineOptions::masterVolume() const { return volume01(storedFloat(engine_.prefs, kMasterVolume, 1.f)); }
float EngineOptions::musicVolume() const { return volume01(storedFloat(engine_.prefs, kMusicVolume, 1.f)); }
bool EngineOptions::vsync() const { return storedInt(engine_.prefs, kVsync, 1) != 0; }
bool EngineOptions::fullscreen() const { return storedInt(engine_.prefs, kFullscreen, 0) != 0; }

}  // namespace og
