/*
 * Turns touch, mouse and wheel input into a yaw, a pitch and a radius, then places the camera on
 * that orbit around the target. start() launches a routine that takes the first angles from the
 * node and, after 0.3 seconds, finds the player and sets the opening yaw. update() runs its steps
 * in order: radius, angles, pitch clamp, then placement.
 */
#include "cameras/camera_move.h"

#include "cameras/orbit_math.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace og {

float CameraMove::ClampAngle(float angle, float min, float max) { return orbitClampAngle(angle, min, max); }

void CameraMove::start() { startRoutine("Start", startSequence()); }

Routine CameraMove::startSequence() {
  const Vec3 e = node().eulerAngles();
  x = e.y;
  y = e.x;
  if (RigidBody* body = object().getComponent<RigidBody>()) body->freezeRotation = true;
  co_await seconds(0.3f);
  if (!isGarage) {
    SceneObject* player = scene().findWithTag("Player");
    target = player;
  }
  // Replaces whatever yaw has built up during the wait; the pitch is kept.
  x = newXValue;
}

void CameraMove::update() {
  SceneObject* t = target.get();
  const Input* in = engine().input;
  if (!canDrag || !t || !in || !object().getComponent<Camera>()) return;

  // The step scales with the radius: at 1.0 an axis value of 0.1 gives 1.1.
  distance = Clamp(distance + in->getAxis("Mouse ScrollWheel") * distance, minDistance, maxDistance);

  const int touches = in->touchCount();
  if (touches == 1 && in->touch(0).phase == TouchPhase::Moved) {
    touch = in->touch(0);
    x += touch.deltaPosition.x * xSpeed * 0.02f;
    y -= touch.deltaPosition.y * ySpeed * 0.02f;
  }
  if (touches >= 2 && (in->touch(0).phase == TouchPhase::Moved || in->touch(1).phase == TouchPhase::Moved)) {
    const Touch& a = in->touch(0);
    const Touch& b = in->touch(1);
    curDist = glm::length(a.position - b.position);
    const float d = glm::length(a.deltaPosition - b.deltaPosition) * pinchSpeed / 10.f;
    // Spreading the fingers moves the camera away; the next frame's wheel step clamps it.
    distance = curDist > lastDist ? distance + d : distance - d;
    lastDist = curDist;
  }
  // A mouse held down on the drag area orbits as one finger does: a desktop has no touches.
  if (touches == 0 && in->getMouseButton(0)) {
    const Vec2 d = in->mouseDelta();
    x += d.x * xSpeed * 0.02f;
    y -= d.y * ySpeed * 0.02f;
  }
  if (touches == 2) {
    x += in->getAxis("Mouse X") * xSpeed * 0.02f;
    y -= in->getAxis("Mouse Y") * ySpeed * 0.02f;
  }
  y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

  const Quat r = Euler(y, x, 0.f);
  // The camera sits distance behind the target along its own view direction, then yOffset lifts
  // it.
  const Vec3 p = t->node().position() + r * Vec3(0.f, 0.f, -distance) + Vec3(0.f, yOffset, 0.f);
  const Vec3 current = node().position();
  // cameraSpeed is a whole number, so the clamped factor is 0 or 1: the default 5 reaches the
  // orbit point in one frame.
  node().setPosition(current + (p - current) * Clamp01(static_cast<float>(cameraSpeed)));
  node().setRotation(r);
}

}  // namespace og
