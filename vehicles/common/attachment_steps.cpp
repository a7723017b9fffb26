/*
 * Holds the stateless steps shared by the attachments; callers own the angles and pass a distance
 * or change already scaled by frame time.
 */
#include "vehicles/common/attachment_steps.h"

#include "platform/core/node.h"
#include "platform/core/scene_object.h"

namespace og {

void slideStep(Node& node, Vec3 target, float maxDistance) {
  const Vec3 p = node.localPosition();
  const Vec3 d = target - p;
  const float len = glm::length(d);
  // With 5 units to go and maxDistance 2 the node covers 2/5 of the way. The zero test keeps the
  // division from running on a zero length.
  node.setLocalPosition(len == 0.f || len <= maxDistance ? target : p + d * (maxDistance / len));
}

void rotaryJointStep(Node& node, Vec3& angles, int32_t axis, float change, float lo, float hi) {
  if (axis >= 0 && axis <= 2) {
    float a = angles[axis] + change;
    if (a < lo) a = lo;
    else if (a > hi) a = hi;
    angles[axis] = a;
  }
  node.setLocalEulerAngles(angles);
}

void pistonPair(SceneObject* a, SceneObject* b) {
  if (!a || !b) return;
  Node& na = a->node();
  Node& nb = b->node();
  na.lookAt(nb.position(), na.up());
  nb.lookAt(na.position(), nb.up());
}

}  // namespace og
