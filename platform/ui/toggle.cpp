/*
 * Flips an on/off state when the finger that pressed it lifts inside, and enables the graphic's
 * widget to match. Changes made through setIsOn fire onValueChanged; awake only shows the stored
 * state.
 */
#include "platform/ui/toggle.h"

#include "platform/core/scene_object.h"
#include "platform/ui/widget.h"

namespace og {

void Toggle::awake() { showState(); }

void Toggle::showState() {
  if (SceneObject* g = graphic.get())
    if (Widget* w = g->getComponent<Widget>()) w->setEnabled(isOn);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  showState();
  fire(onValueChanged, Json(isOn));
}

void Toggle::pointerDown(const PointerAt& p) {
  if (held_) return;
  held_ = true;
  finger_ = p.id;
}

void Toggle::pointerMove(const PointerAt& p) {
  // Sliding off ends the press; coming back does not resume it.
  if (held_ && p.id == finger_ && !p.inside) held_ = false;
}

void Toggle::pointerUp(const PointerAt& p) {
  if (!held_ || p.id != finger_) return;
  held_ = false;
  if (p.inside) setIsOn(!isOn);
}

void Toggle::pointerCancel(int id) {
  if (id == finger_) held_ = false;
}

}  // namespace og
