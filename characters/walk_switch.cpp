#include "characters/walk_switch.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace og {

bool WalkSwitch::walking() const {
  const SceneObject* w = worker.get();
  return w && w->activeSelf();
}

void WalkSwitch::Toggle() {
  SceneObject* w = worker.get();
  if (!w) return;
  const bool out = !w->activeSelf();
  w->setActive(out);
  if (Camera* c = vehicleCamera.get()) c->setEnabled(!out);
  // The worker locks the cursor for mouse look when it starts; driving gives it back.
  if (!out)
    if (Input* in = engine().input) in->setCursorLocked(false);
}

void WalkSwitch::update() {
  const Input* in = engine().input;
  if (in && key != KeyCode::None && in->getKeyDown(key)) Toggle();
}

}  // namespace og
