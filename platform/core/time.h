#pragma once
// Game time as components see it.

#include <cstdint>

namespace og {

struct Time {
  /// Scaled seconds since the scene's clock started; stops while timeScale is 0.
  double time = 0.0;
  /// Real seconds since the program's clock started.
  double unscaledTime = 0.0;
  /// Scaled frame time; inside a physics step it reads as the fixed step.
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  /// The physics step in seconds of scaled time.
  float fixedDeltaTime = 0.02f;
  /// 1 is real time, 0 holds physics, scaled time and seconds-waits.
  float timeScale = 1.f;
  /// Frames run since the program started.
  int64_t frameCount = 0;
  /// Scaled time the physics clock has reached.
  double fixedTime = 0.0;
  /// True while physics steps run.
  bool inFixedStep = false;
};

}  // namespace og
