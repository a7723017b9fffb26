#pragma once
// What the interface reads from input each frame: fingers (the mouse counts as one) and the
// replay's presses of controls by object path.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace og {

class Input;

/// One finger this frame, in window pixels with the origin lower-left.
struct PointerSample {
  enum class Phase { Down, Held, Up };
  int id = 0;
  Vec2 position{0.f};
  Phase phase = Phase::Held;
};

/// A control named by path, pressed, released or clicked as a finger would.
struct ControlEventSample {
  enum class Kind { Press, Release, Click };
  Kind kind = Kind::Click;
  std::string path;
};

/// The pointer id the mouse uses.
inline constexpr int kMousePointerId = -1;

/// Reads this frame's fingers, mouse button 0 and control events from `input`.
void readPointers(const Input& input, std::vector<PointerSample>& pointers, std::vector<ControlEventSample>& events);

}  // namespace og
