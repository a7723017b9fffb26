/*
 * Turns presses and releases of on-screen buttons into two input axes. Each handler changes one
 * held flag, then apply sends both axes worked out from all four flags, so letting go of one pedal
 * while its opposite is still held switches to that one.
 */
#include "controls/touch_pedals.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace og {

namespace {
// Opposite buttons held together cancel out: (true, true) gives 0, (false, true) gives -1.
float axis(bool plus, bool minus) { return plus == minus ? 0.f : (plus ? 1.f : -1.f); }
}  // namespace

void TouchPedals::gaz() { gaz_ = true; apply(); }
void TouchPedals::gazdur() { gaz_ = false; apply(); }
void TouchPedals::geri() { geri_ = true; apply(); }
void TouchPedals::geridur() { geri_ = false; apply(); }
void TouchPedals::sol() { sol_ = true; apply(); }
void TouchPedals::soldur() { sol_ = false; apply(); }
void TouchPedals::sag() { sag_ = true; apply(); }
void TouchPedals::sagdur() { sag_ = false; apply(); }

// Clearing the flags is not enough by itself; apply must send the zeros to the input.
void TouchPedals::onDisable() {
  gaz_ = geri_ = sol_ = sag_ = false;
  apply();
}

void TouchPedals::apply() {
  Input* in = engine().input;
  if (!in) return;
  in->setTouchAxis("Vertical", axis(gaz_, geri_));
  in->setTouchAxis("Horizontal", axis(sag_, sol_));
}

}  // namespace og
