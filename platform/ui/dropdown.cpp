/*
 * Keeps the chosen index and its caption in step, and follows the one finger whose tap opens the
 * list. pointerDown records that finger; sliding off, lifting or cancelling ends the hold, and
 * other fingers are ignored meanwhile.
 */
#include "platform/ui/dropdown.h"

#include "platform/ui/text.h"

namespace og {

void Dropdown::awake() {
  // An index outside the options falls back to 0 without running onValueChanged; with no options,
  // showCaption then writes an empty text.
  if (value < 0 || value >= int(options.size())) value = 0;
  showCaption();
}

void Dropdown::showCaption() {
  if (Text* t = captionText.get()) t->text = value >= 0 && value < int(options.size()) ? options[value] : std::string();
}

void Dropdown::setValue(int index) {
  if (index < 0 || index >= int(options.size())) {
    logLine("option " + std::to_string(index) + " out of range (" + std::to_string(options.size()) + " options)");
    return;
  }
  if (index == value) return;
  value = index;
  showCaption();
  fire(onValueChanged, Json(value));
}

void Dropdown::pointerDown(const PointerAt& p) {
  if (held_) return;
  held_ = true;
  finger_ = p.id;
}

void Dropdown::pointerMove(const PointerAt& p) {
  if (held_ && p.id == finger_ && !p.inside) held_ = false;
}

void Dropdown::pointerUp(const PointerAt& p) {
  if (!held_ || p.id != finger_) return;
  held_ = false;
  if (p.inside) show();
}

void Dropdown::pointerCancel(int id) {
  if (id == finger_) held_ = false;
}

}  // namespace og
