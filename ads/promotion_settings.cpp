/*
 * Reads the promotion section once per engine and keeps the result in the engine's services, so
 * later callers share one object. A missing or unusable entry keeps its default.
 */
#include "ads/promotion_settings.h"

#include <cmath>
#include <memory>

#include "kit/settings_file.h"
#include "platform/core/engine.h"

namespace og {

namespace {

struct PromotionSettingsService {
  PromotionSettings settings;
};

PromotionSettings read(Engine& engine) {
  const Json j = settingsSection(engine, "promotion");
  PromotionSettings s;
  if (j.contains("images") && j["images"].is_array()) {
    // Stops at the shorter list: extra entries are ignored, and a non-string entry leaves its slot
    // empty without shifting the others.
    for (size_t i = 0; i < s.images.size() && i < j["images"].size(); ++i)
      if (j["images"][i].is_string()) s.images[i] = j["images"][i].get<std::string>();
  }
  if (j.contains("allowHttp") && j["allowHttp"].is_boolean()) s.download.allowHttp = j["allowHttp"].get<bool>();
  // Values outside the range are replaced by the fallback, not clamped: a timeoutMs of 50 is below
  // 100, so the default timeout stays.
  auto number = [&](const char* key, double lo, double hi, double fallback) {
    if (!j.contains(key) || !j[key].is_number()) return fallback;
    const double v = j[key].get<double>();
    return std::isfinite(v) && v >= lo && v <= hi ? v : fallback;
  };
  s.download.timeoutMs = static_cast<long>(number("timeoutMs", 100, 120000, double(s.download.timeoutMs)));
  s.download.maxBytes = static_cast<size_t>(number("maxBytes", 1024, 64.0 * 1024 * 1024, double(s.download.maxBytes)));
  s.maxSide = static_cast<int>(number("maxSide", 1, 16384, s.maxSide));
  return s;
}

}  // namespace

PromotionSettings& promotionSettings(Engine& engine) {
  if (auto* held = engine.services.find<PromotionSettingsService>()) return held->settings;
  auto service = std::make_unique<PromotionSettingsService>();
  service->settings = read(engine);
  return engine.services.set(std::move(service)).settings;
}

}  // namespace og
