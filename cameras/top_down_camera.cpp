#include "cameras/top_down_camera.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/node.h"

namespace og {

void TopDownCamera::lateUpdate() {
  const SceneObject* t = target.get();
  if (!t) return;
  float yaw = 0.f;
  if (const SceneObject* h = heading.get()) {
    const Vec3 f = h->node().forward();
    // A heading pointing straight up or down has no yaw of its own: keep the last one.
    if (std::abs(f.x) + std::abs(f.z) > 1e-4f) yaw = glm::degrees(std::atan2(f.x, f.z));
    else yaw = node().eulerAngles().y;
  }
  node().setPosition(t->node().position() + Vec3(0.f, height, 0.f));
  // Pitch 90 looks down the −y axis; the yaw turns screen-up to the heading.
  node().setRotation(Euler(90.f, yaw, 0.f));
}

}  // namespace og
