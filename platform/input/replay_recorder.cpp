#include "platform/input/replay_recorder.h"

#include <fstream>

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

bool ReplayRecorder::save(const std::filesystem::path& file, std::string& error) const {
  Replay r = replay_;
  // Equal frame times say it once, as dt.
  bool uniform = true;
  for (float t : r.frameTimes) uniform = uniform && t == r.dt;
  if (uniform) r.frameTimes.clear();
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (f) f << replayToText(r);
  if (!f) {
    error = "cannot write the replay to " + file.string();
    return false;
  }
  return true;
}

}  // namespace og
