/*
 * Turns mouse and axis input into first-person movement. start looks up the mover and the child
 * camera, and update then turns, tilts and walks with whichever of them was found.
 */
#include "characters/character_control.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"

namespace og {

namespace {
constexpr float kPitchLimit = 70.f;
constexpr float kRunFactor = 1.5f;
}  // namespace

void CharacterControl::start() {
  if (Input* in = engine().input) in->setCursorLocked(true);
  charController = object().getComponent<CharacterMover>();
  cam = node().find("Camera");
}

void CharacterControl::update() {
  const Input* in = engine().input;
  if (!in) return;
  const float dt = time().deltaTime;
  const float m = in->getAxisRaw("Mouse X");
  const float n = in->getAxisRaw("Mouse Y");
  xRotation -= n * sensitivity * dt;
  if (cam) cam->setLocalRotation(Euler(Clamp(xRotation, -kPitchLimit, kPitchLimit), 0.f, 0.f));
  node().rotate(Vec3(0.f, m * sensitivity * dt, 0.f), Space::Self);

  Vec3 v = node().right() * in->getAxis("Horizontal") + node().forward() * in->getAxis("Vertical");
  // Both axes held give a length of about 1.41, so longer vectors are cut to 1 to keep diagonals
  // no faster; shorter ones stay, which preserves gentle stick input. At speed 10, Shift gives 15.
  if (glm::length(v) > 1.f) v = glm::normalize(v);
  const float k = speed * (in->getKey(KeyCode::LeftShift) ? kRunFactor : 1.f);
  if (charController) charController->simpleMove(v * k);
}

}  // namespace og
