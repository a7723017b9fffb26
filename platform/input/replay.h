#pragma once
// Scripted input: a replay file and the source that plays it.
//
//   {"scene": "vinc",                       optional: the scene the replay starts in
//    "dt": 0.02,                            frame time in seconds (default 0.02)
//    "frameTimes": [0.016, 0.017, ...],     optional: a recorded time per frame (else dt)
//    "frames": 600,                         optional: how many frames the replay covers
//    "events": [
//      {"frame": 0, "key": "UpArrow", "down": true},
//      {"frame": 5, "axis": "Horizontal", "value": 0.5},            (a driving axis; holds)
//      {"frame": 6, "pad": "a", "down": true},                       (a controller button, SDL's names)
//      {"frame": 6, "pad": "rightx", "value": -1},                   (a controller axis; holds)
//      {"frame": 9, "control": "/Canvas/BoomUp", "action": "press"}, (press | release | click)
//      {"frame": 9, "touch": 0, "phase": "began", "position": [x, y]},  (began | moved | ended | canceled)
//      {"frame": 9, "mouse": [x, y], "button": 0, "down": true},  (button, down and "delta": [dx, dy] optional)
//      {"frame": 9, "scroll": 1}]}                                  (wheel notches)
//
// An event at frame N takes effect at the beginning of frame N (frames count from 0). Positions
// are window pixels with the origin bottom-left. A mouse event without "delta" moves the pointer
// by the difference to the previous mouse event's position.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/input/input_frame.h"

namespace og {

/// The input of one frame of a replay.
struct ReplayFrame {
  int64_t frame = 0;
  FrameInput input;
  bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
  std::string scene;               // "" when the replay names none
  float dt = 0.02f;
  std::vector<float> frameTimes;   // empty: every frame takes dt
  int64_t length = 0;              // frames covered: at least one past the last event
  std::vector<ReplayFrame> frames; // frames with input, in increasing order

  /// The time of frame `frame`: its recorded time, else dt.
  float frameTime(int64_t frame) const;
  /// The input of frame `frame`, or nullptr when nothing happens then.
  const FrameInput* at(int64_t frame) const;
  bool operator==(const Replay&) const = default;
};

/// The longest replay: about 19 hours at 60 frames a second.
inline constexpr int64_t kMaxReplayFrames = int64_t{1} << 22;

/// Parses replay JSON; `fileName` only names the source in errors, which say the event and what
/// was expected.
Result<Replay> parseReplay(std::string_view text, const std::string& fileName);
/// Reads and parses a replay file.
Result<Replay> loadReplay(const std::filesystem::path& file);
/// The replay as JSON text (what ReplayRecorder writes); parses back to an equal replay.
std::string replayToText(const Replay& replay);

/// Plays a replay frame by frame; after its last event it reports no input.
class ReplayInputSource : public InputSource {
 public:
  explicit ReplayInputSource(Replay replay) : replay_(std::move(replay)) {}
  void nextFrame(float dt, FrameInput& out) override;
  /// The frame the next nextFrame() call delivers.
  int64_t frame() const { return frame_; }
  /// True once every frame of the replay was delivered.
  bool finished() const { return frame_ >= replay_.length; }
  const Replay& replay() const { return replay_; }

 private:
  Replay replay_;
  int64_t frame_ = 0;
  size_t next_ = 0;  // index into replay_.frames
};

}  // namespace og
