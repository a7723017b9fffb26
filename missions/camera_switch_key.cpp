/*
 * Turns a key press into CameraManager::NextCam, so the switcher's own limits still apply;
 * KeyCode::None switches the key off.
 */
#include "missions/camera_switch_key.h"

#include "missions/camera_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace og {

void CameraSwitchKey::start() {
  // A switcher that is already set is kept.
  if (!cameraManager) cameraManager = scene().findFirst<CameraManager>();
}

void CameraSwitchKey::update() {
  const Input* in = engine().input;
  CameraManager* m = cameraManager.get();
  if (in && m && key != KeyCode::None && in->getKeyDown(key)) m->NextCam();
}

}  // namespace og
