/*
 * Turns held buttons and key chords into small angle steps for the arm, the plate and Det. The
 * steps change only the stored Euler angles; update writes them to the nodes once at its end, so
 * several steps in one frame add up before a joint is posed. lateUpdate then aims the piston
 * halves at each other, which has to follow the posing of the joints they sit between.
 */
#include "vehicles/backhoe/front_arrow.h"

#include <utility>

#include "platform/audio/sound_emitter.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "vehicles/common/attachment_steps.h"

namespace og {

namespace {
constexpr float kMovingPitch = 1.14f;

// Refuses, rather than clamps, a step that would leave [lo, hi].
bool limitedStep(float& angle, float change, float lo, float hi) {
  // With hi at 45 and angle at 44.5, a change of 1 gives 45.5, so the angle stays at 44.5. Asking
  // whether v lies inside, rather than outside, also refuses a NaN.
  const float v = angle + change;
  if (!(lo <= v && v <= hi)) return false;
  angle = v;
  return true;
}
}  // namespace

void FrontArrow::start() {
  // Only Det takes its starting angles from its node; the arm and plate angles count from zero.
  if (Det) DetRot = Det->node().localEulerAngles();
  audioF = object().getComponent<SoundEmitter>();
}

void FrontArrow::indirbuton() { pressing = true; }
void FrontArrow::indirbutondur() { pressing = false; }
void FrontArrow::kaldirbuton() { presiki = true; }
void FrontArrow::kaldirbutondur() { presiki = false; }
void FrontArrow::butononkovakaldir() { kova = true; }
void FrontArrow::butononkovakaldirdur() { kova = false; }
void FrontArrow::butononkovaindir() { kovaa = true; }
void FrontArrow::butononkovaindirdur() { kovaa = false; }

void FrontArrow::setPitch(float pitch) {
  if (SoundEmitter* a = audioF.get()) a->pitch = pitch;
}

bool FrontArrow::plateStep(float change) {
  if (!limitedStep(plateRot.x, change, minPlateAngle, maxPlateAngle)) return false;
  setPitch(kMovingPitch);
  return true;
}

bool FrontArrow::armStep(float sign) {
  const float step = armSpeed * time().deltaTime;
  // At armSpeed 20 and a 0.02 s frame the step is 0.4 degrees: the arm gains 0.4 while plate and
  // Det lose 0.4. The early return keeps those two still when the arm is refused.
  if (!limitedStep(armRot.x, sign * step, minArmAngle, maxArmAngle)) return false;
  // The plate and Det turn back by the same angle, past their own limits if need be.
  plateRot.x -= sign * step;
  DetRot.x -= sign * step;
  setPitch(kMovingPitch);
  return true;
}

bool FrontArrow::indir() { return plateStep(plateSpeed * time().deltaTime); }
bool FrontArrow::kaldir() { return plateStep(-plateSpeed * time().deltaTime); }
bool FrontArrow::kovaindir() { return armStep(1.f); }
bool FrontArrow::kovakaldir() { return armStep(-1.f); }

void FrontArrow::OnValueChanged(float value) { plateStep(-value * time().deltaTime); }

void FrontArrow::update() {
  // The flags are independent, so two opposite buttons held together both step and cancel out,
  // unless a limit refuses one of them.
  if (pressing) indir();
  if (presiki) kaldir();
  if (kova) kovaindir();
  if (kovaa) kovakaldir();

  // Limits entered the wrong way round are put right, after the buttons of this frame.
  if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
  if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);

  const Input* in = engine().input;
  if (in) {
    auto held = [in](KeyCode mod, KeyCode dir) { return in->getKey(mod) && in->getKey(dir); };
    // A refused forward step lets the back step act in the same frame.
    if (!(held(KeyAB1, KeyFOR1) && kovaindir()) && held(KeyAB1, KeyBAK1)) kovakaldir();
    if (!(held(KeyAB2, KeyFOR2) && indir()) && held(KeyAB2, KeyBAK2)) kaldir();
    // Runs after the steps, so a release in this frame wins over the pitch a step has just raised.
    if (in->getKeyUp(KeyFOR1) || in->getKeyUp(KeyBAK1) || in->getKeyUp(KeyFOR2) || in->getKeyUp(KeyBAK2))
      setPitch(1.f);
  }

  if (arm) arm->node().setLocalEulerAngles(armRot);
  if (plate) plate->node().setLocalEulerAngles(plateRot);
  if (Det) Det->node().setLocalEulerAngles(DetRot);
}

void FrontArrow::lateUpdate() {
  pistonPair(Pis1T.get(), Pis2T.get());
  pistonPair(Pis1J.get(), Pis2J.get());
  pistonPair(Pis1H.get(), Pis2H.get());
  pistonPair(Pis1K.get(), Pis2K.get());
  pistonPair(Pis1C.get(), Pis2C.get());
}

}  // namespace og
