/*
 * Holds the fixed table of quality levels and the switch between them. A rejected index leaves the
 * current level as it was, and each engine gets its settings when they are first asked for.
 */
#include "platform/render/quality_settings.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace og {

const std::vector<QualityLevel>& QualitySettings::levels() {
  static const std::vector<QualityLevel> kLevels = {
      {"Low", ShadowQuality::Off, 1, 0.6f, 2, 0, 0.f, false, true, 0.004f},
      {"Medium", ShadowQuality::Low, 2, 0.85f, 4, 1024, 45.f, true, false},
      {"High", ShadowQuality::High, 4, 1.f, 8, 2048, 70.f, true, false},
  };
  return kLevels;
}

void QualitySettings::setQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  if (level < 0 || level >= kLevelCount) {
    if (log_) log_->line("render", "quality level " + std::to_string(level) + " is not 0, 1 or 2; unchanged");
    return;
  }
  level_ = level;
  // Copied so setPixelLightCount can override it alone; switching level discards such an override.
  pixelLightCount_ = levels()[level].pixelLightCount;
}

QualitySettings& QualitySettings::of(Engine& engine) {
  if (auto* q = engine.services.find<QualitySettings>()) return *q;
  return engine.services.set(std::make_unique<QualitySettings>(&engine.log));
}

}  // namespace og
