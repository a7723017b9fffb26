/*
 * Switches its own object off at start when the scene name contains "Garage".
 */
#include "cameras/menu_camera.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace og {

void MenuCamera::start() {
  if (engine().activeSceneName().find("Garage") != std::string::npos) object().setActive(false);
}

}  // namespace og
