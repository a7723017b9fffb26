#pragma once
// The three motions the loader and lift attachments are built from. Each is one frame's step;
// the callers decide when it runs.

#include <cstdint>

#include "platform/core/math.h"

namespace og {

class Node;
class SceneObject;

/// Moves the node's local position toward `target` by at most `maxDistance` in a straight line,
/// landing exactly on it instead of overshooting.
void slideStep(Node& node, Vec3 target, float maxDistance);

/// Changes the Euler angle `axis` (0 x, 1 y, 2 z) of `angles` by `change`, clamps it to
/// [lo, hi] (below lo wins), then rebuilds the node's local rotation from `angles`. Any other
/// axis leaves the angles alone but still sets the rotation. No wrap at 360: plain numbers.
void rotaryJointStep(Node& node, Vec3& angles, int32_t axis, float change, float lo, float hi);

/// Turns each half to face the other, keeping its own up direction; a missing half skips both.
void pistonPair(SceneObject* a, SceneObject* b);

}  // namespace og
