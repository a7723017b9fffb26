/*
 * Keeps one menu page active by walking the whole list on each switch, for the start page and the
 * buttons alike.
 */
#include "menus/menu_pages.h"

#include <string>

#include "platform/core/log.h"

namespace og {

void MenuPages::awake() {
  if (startPage >= 0) ShowPage(startPage);
}

void MenuPages::ShowPage(int index) {
  // Checked before the loop because an index matching no page would hide them all.
  if (index < 0 || index >= static_cast<int>(pages.size())) {
    log().line("MenuPages", "no page " + std::to_string(index) + " among " + std::to_string(pages.size()));
    return;
  }
  for (size_t i = 0; i < pages.size(); ++i)
    if (SceneObject* p = pages[i].get()) p->setActive(static_cast<int>(i) == index);
}

void MenuPages::HideAll() {
  for (const Ref<SceneObject>& p : pages)
    if (SceneObject* o = p.get()) o->setActive(false);
}

}  // namespace og
