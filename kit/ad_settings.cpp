/*
 * Turns the "ads" section into an AdSettings, testing each entry's presence and type, so a bad
 * entry falls back alone and the rest still count.
 */
#include "kit/ad_settings.h"

#include <cmath>

#include "kit/settings_file.h"
#include "platform/core/engine.h"

namespace og {

namespace {
std::string text(const Json& j, const char* key) { return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : ""; }
// A number outside 0 to 3600 gives `fallback`, not the nearest bound: 4000 and -1 are both
// dropped.
float seconds(const Json& j, const char* key, float fallback) {
  if (!j.contains(key) || !j[key].is_number()) return fallback;
  const double v = j[key].get<double>();
  return std::isfinite(v) && v >= 0.0 && v <= 3600.0 ? static_cast<float>(v) : fallback;
}
}  // namespace

AdSettings readAdSettings(Engine& engine) {
  const Json ads = settingsSection(engine, "ads");
  AdSettings s;
  s.bannerUnit = text(ads, "bannerUnit");
  s.interstitialUnit = text(ads, "interstitialUnit");
  s.rewardedUnit = text(ads, "rewardedUnit");
  s.mediationKey = text(ads, "mediationKey");
  // The struct's own initialisers act as fallbacks: 1 second here, 5 for the countdown.
  s.loadSeconds = seconds(ads, "loadSeconds", s.loadSeconds);
  s.rewardedSeconds = seconds(ads, "rewardedSeconds", s.rewardedSeconds);
  s.failLoads = ads.contains("failLoads") && ads["failLoads"].is_boolean() && ads["failLoads"].get<bool>();
  return s;
}

}  // namespace og
