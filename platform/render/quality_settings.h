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
  bool fineClouds;  ///< the baked sky's clouds with all four octaves of noise; without, two (softer)
  /// Surfaces lit and fogged per vertex, lamps per pixel without highlights, no shadows.
  bool simpleShading = false;
  /// Mirrors whose glass covers less of the picture than this show no reflection (on top of
  /// each mirror's own limit): a small one costs a whole scene's draws for a few pixels.
  float mirrorMinScreenShare = 0.f;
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

  /// Scale of the picture on top of the level's own, in (0, 1]: a fullscreen window drawn at a
  /// lower resolution than the display's. Anything else is taken as 1.
  float renderScale() const { return renderScale_; }
  void setRenderScale(float s) { renderScale_ = s > 0.f && s <= 1.f ? s : 1.f; }

  /// Per-pixel point and spot lights; mirrors set it to 0 while they draw their reflection.
  int pixelLightCount() const { return pixelLightCount_; }
  void setPixelLightCount(int n) { pixelLightCount_ = n < 0 ? 0 : n; }

  /// The engine's settings, made at level 2 on first use.
  static QualitySettings& of(Engine& engine);

 private:
  Log* log_;
  int level_ = 2;
  int pixelLightCount_ = 8;
  float renderScale_ = 1.f;
};

}  // namespace og
