#include "missions/pause_menu.h"

#include "missions/mission_platform.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace og {

void PauseMenu::start() { show(); }

void PauseMenu::update() {
  // Frame steps run at a time scale of 0 too, so the same key closes what it opened.
  const Input* in = engine().input;
  if (in && (in->getKeyDown(pauseKey) || in->getKeyDown(padPauseKey))) TogglePause();
}

void PauseMenu::TogglePause() {
  if (paused_) Resume();
  else Pause();
}

void PauseMenu::Pause() {
  if (paused_) return;
  for (const Ref<SceneObject>& b : blockers)
    if (SceneObject* o = b.get(); o && o->activeInHierarchy()) return;
  paused_ = true;
  engine().time.timeScale = 0.f;
  show();
}

void PauseMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  engine().time.timeScale = 1.f;
  show();
}

void PauseMenu::show() {
  if (SceneObject* m = menu.get()) m->setActive(paused_);
  setText(pauseLabel, paused_ ? resumeText : pauseText);
}

}  // namespace og
