#pragma once
// Graphics quality levels 0 (low), 1 (medium), 2 (high): shadows, anti-aliasing, resolution
// scale and the number of per-pixel point and spot lights. An app-wide service.

#include <string>
#include <vector>

namespace og {

class Engine;
class Log;

enum class ShadowQuality { Off, Low, High };

/// What one level sets.
struct QualityLevel {
  std::string name;
  ShadowQuality shadows;
  int msaaSamples;
  float resolutionScale;
  int pixelLightCount;
  int shadowMapSize;
  float shadowDistance;
};

class QualitySettings {
 public:
  explicit QualitySettings(Log* log = nullptr) : log_(log) {}

  static constexpr int kLevelCount = 3;
  /// The three levels' settings, low to high.
  static const std::vector<QualityLevel>& levels();

  int level() const { return level_; }
  /// Switches level; an index outside 0..2 logs one line and changes nothing. The renderer
  /// applies the level from its next frame either way; the flag is kept for callers that tell
  /// cheap and expensive switches apart.
  void setQualityLevel(int level, bool applyExpensiveChanges = true);
  const QualityLevel& current() const { return levels()[level_]; }

  /// Per-pixel point and spot lights; mirrors set it to 0 while they draw their reflection.
  int pixelLightCount() const { return pixelLightCount_; }
  void setPixelLightCount(int n) { pixelLightCount_ = n < 0 ? 0 : n; }

  /// The engine's settings, made at level 2 on first use.
  static QualitySettings& of(Engine& engine);

 private:
  Log* log_;
  int level_ = 2;
  int pixelLightCount_ = 8;
};

}  // namespace og
