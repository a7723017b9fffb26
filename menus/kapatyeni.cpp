#include "menus/kapatyeni.h"

#include "platform/core/scene.h"

namespace og {

void kapatyeni::start() {
  collectPanels();
  startRoutine("numara", numara());
}

// Panels hidden by then (sistem hides them at start) drop out of the list for good.
Routine kapatyeni::numara() {
  co_await seconds(5.f);
  collectPanels();
}

void kapatyeni::collectPanels() {
  W1P.clear();
  for (SceneObject* o : scene().findAllWithTag("bilgi")) W1P.emplace_back(o);
}

void kapatyeni::kapat() {
  for (const auto& p : W1P)
    if (SceneObject* o = p.get()) o->setActive(false);
}

void kapatyeni::ac() {
  for (const auto& p : W1P)
    if (SceneObject* o = p.get()) o->setActive(true);
}

}  // namespace og
