#include "kit/chase_camera.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace og {

Vec3 ChaseCamera::goal() const {
  const SceneObject* t = target.get();
  if (!t) return node().position();
  // The heading is flattened so a pitching truck does not swing the camera into the ground.
  Vec3 heading = t->node().forward();
  heading.y = 0.f;
  const float len = glm::length(heading);
  heading = len > 1e-4f ? heading / len : kForward;
  return t->node().position() - heading * distance + Vec3(0.f, height, 0.f);
}

void ChaseCamera::lateUpdate() {
  const SceneObject* t = target.get();
  if (!t) return;
  const Vec3 to = goal();
  const float dt = engine().time.deltaTime;
  // Frame-rate independent easing: the same share of the gap closes per second at any dt.
  const float k = smoothing > 0.f ? 1.f - std::exp(-smoothing * dt) : 1.f;
  const Vec3 p = node().position() + (to - node().position()) * k;
  node().setPosition(p);
  const Vec3 look = t->node().position() - p;
  if (glm::length(look) > 1e-4f) node().setRotation(LookRotation(look));
}

void registerChaseCameraComponents(Registry& r) {
  r.add<ChaseCamera>("ChaseCamera")
      .field("target", &ChaseCamera::target)
      .field("distance", &ChaseCamera::distance)
      .field("height", &ChaseCamera::height)
      .field("smoothing", &ChaseCamera::smoothing);
}

}  // namespace og
