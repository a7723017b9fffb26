#include "platform/input/replay_recorder.h"

#include "platform/core/file_write.h"

namespace og {

ReplayRecorder::ReplayRecorder(InputSource& live, std::string scene) : live_(live) { replay_.scene = std::move(scene); }

void ReplayRecorder::nextFrame(float dt, FrameInput& out) {
  live_.nextFrame(dt, out);
  const int64_t frame = replay_.length++;
  if (frame == 0) replay_.dt = dt;
  replay_.frameTimes.push_back(dt);
  // A locked cursor moves without changing position; the replay's mouse events carry both.
  if (out.mouseDelta != Vec2(0.f) && !out.mousePosition) out.mousePosition = lastMouse_;
  if (out.mousePosition) lastMouse_ = *out.mousePosition;
  if (!out.empty()) replay_.frames.push_back({frame, out});
}

Result<void> ReplayRecorder::save(const std::filesystem::path& file) const {
  Replay r = replay_;
  // Equal frame times say it once, as dt.
  bool uniform = true;
  for (float t : r.frameTimes) uniform = uniform && t == r.dt;
  if (uniform) r.frameTimes.clear();
  if (Result<void> w = writeWholeFile(file, replayToText(r)); !w) return Error{"cannot save the recording: " + w.error()};
  return {};
}

}  // namespace og
