#pragma once
// Records the input of a run as a replay: sits between the live source and Input, passing every
// frame through unchanged and keeping it, with its frame time.

#include <filesystem>
#include <string>

#include "platform/input/input_frame.h"
#include "platform/input/replay.h"

namespace og {

class ReplayRecorder : public InputSource {
 public:
  /// Records what `live` delivers; `scene` is written as the replay's starting scene.
  explicit ReplayRecorder(InputSource& live, std::string scene = {});

  void nextFrame(float dt, FrameInput& out) override;
  void applyCursor(bool locked, bool visible) override { live_.applyCursor(locked, visible); }

  /// The replay so far.
  const Replay& replay() const { return replay_; }
  /// Writes the replay to `file`, or says why it cannot.
  Result<void> save(const std::filesystem::path& file) const;

 private:
  InputSource& live_;
  Replay replay_;
  Vec2 lastMouse_{0.f};
};

}  // namespace og
