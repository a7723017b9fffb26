/*
 * Keeps the ids of the fingers now on the button in fingers_; moving off, lifting and cancelling
 * all give a finger back through letGo, which fires onRelease once the list is empty.
 */
#include "platform/ui/button.h"

#include <algorithm>

namespace og {

void Button::pointerDown(const PointerAt& p) {
  // A repeated down for a held id is dropped, since letGo erases a single entry and a duplicate
  // would keep the button pressed.
  if (std::find(fingers_.begin(), fingers_.end(), p.id) != fingers_.end()) return;
  fingers_.push_back(p.id);
  if (fingers_.size() == 1) fire(onPress);
}

bool Button::letGo(int id) {
  auto it = std::find(fingers_.begin(), fingers_.end(), id);
  if (it == fingers_.end()) return false;
  fingers_.erase(it);
  if (!fingers_.empty()) return false;
  fire(onRelease);
  return true;
}

void Button::pointerMove(const PointerAt& p) {
  if (!p.inside) letGo(p.id);
}

void Button::pointerUp(const PointerAt& p) {
  if (letGo(p.id) && p.inside) fire(onClick);
}

void Button::pointerCancel(int id) { letGo(id); }

}  // namespace og
