/*
 * Activates the loading overlay, if one is set, before asking for the scene.
 */
#include "menus/main_menu.h"

#include "platform/core/engine.h"

namespace og {

void MainMenu::LoadLevel(std::string name) {
  if (SceneObject* o = Loading.get()) o->setActive(true);
  engine().loadScene(name);
}

void MainMenu::Exit() { engine().quit(); }

}  // namespace og
