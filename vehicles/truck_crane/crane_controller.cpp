// Slew, boom, telescope, the engine-pitch pull, the button pairs and the frame-step order.
#include "vehicles/truck_crane/crane_controller.h"

#include "vehicles/truck_crane/info_panel_crane.h"
#include "controls/key_controller.h"
#include "vehicles/truck_crane/car_controller_crane.h"
#include "platform/audio/sound_emitter.h"
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace og {

namespace {
// Moves the crane's slewing top, boom and telescope by small steps, and turns held buttons and
// keys into those steps once a frame. update() takes the load reading, runs the button steps or
// the ramped ones, tends hook and cables, sets the rope guard, then hands over to keys(). Steps
// take their length from dt(), and the refusal checks in slew, boomStep and ArrowFor come before
// anything moves. start() has to run first, because it captures the boom angles and slew zero that
// later steps and read-outs build on.
constexpr float kCranePitch = 1.89f;
constexpr float kCranePitchRate = 0.8f;
}  // namespace

// stepScale_ is 1 except while rampedMotions() runs a step, so a motion at level 0.5 covers half
// the distance, slew time and pitch pull of a full one.
float CraneController::dt() const { return time().deltaTime * stepScale_; }

void CraneController::start() {
  // boomStep() adds to this copy and writes it back to the node, so the boom angle is not read
  // back from a rotation on each step.
  if (arrow0) myRotationArrow0 = arrow0->node().localEulerAngles();
  // The pose at start counts as zero slew, whatever angle the scene gives the turntable.
  if (rotationCrane) slewHome_ = rotationCrane->node().localRotation();
  // The panel starts from the pose the scene gives, whatever start values it carries.
  showSlew();
  showBoom();
  showTelescope();
  armPads();
}

// --- panel read-outs ----------------------------------------------------------------------
//
// The panel shows where each part is, measured from its stowed end: 0 exactly there (the stow
// interlock reads these), and at least 1 anywhere else.

namespace {
constexpr float kBoomHomeTolerance = 1e-3f;       // degrees; an Euler round trip is finer
constexpr float kTelescopeHomeTolerance = 1e-4f;  // units summed over the four sections

int32_t countOf(float fraction, float home, int32_t maxCount) {
  if (fraction <= home) return 0;
  const float c = std::ceil(Clamp01(fraction) * static_cast<float>(maxCount));
  return Clamp(static_cast<int32_t>(c), 1, maxCount);
}
}  // namespace

// Takes the signed angle between the start and present forward directions, using only x and z.
// Local rotations are compared, so driving the carrier round does not count as slew. With f0 =
// (0,0,1) and f1 = (1,0,0) the result is atan2(1, 0), or 90 degrees.
float CraneController::slewDegrees() const {
  if (!rotationCrane) return 0.f;
  const Vec3 f0 = slewHome_ * kForward;
  const Vec3 f1 = rotationCrane->node().localRotation() * kForward;
  // Positive clockwise seen from above, as the positive slew step turns.
  return glm::degrees(std::atan2(f0.z * f1.x - f0.x * f1.z, f0.x * f1.x + f0.z * f1.z));
}

float CraneController::boomFraction() const {
  const float range = maxValueArrow0 - minValueArrow0;
  // Equal or reversed limits read as boom down, which also keeps the division below away from
  // zero.
  if (range <= 0.f) return 0.f;
  const float above = myRotationArrow0.x - minValueArrow0;
  // Within the tolerance the result is exactly 0, not merely small, because countOf() would turn
  // any leftover into 1. With limits 10 and 70, an angle of 40 gives 30 / 60 = 0.5.
  return above <= kBoomHomeTolerance ? 0.f : Clamp01(above / range);
}

float CraneController::telescopeFraction() const {
  const Vec3* back[4] = {&backArrow_0, &backArrow_1, &backArrow_2, &backArrow_3};
  const Vec3* fwd[4] = {&forArrow_0, &forArrow_1, &forArrow_2, &forArrow_3};
  float out = 0.f, travel = 0.f;
  for (size_t i = 0; i < 4 && i < arrowFor.size(); ++i) {
    travel += glm::length(*fwd[i] - *back[i]);
    // An empty section still adds its travel above but nothing here, so the fraction then stays
    // below 1 even with the others fully out.
    if (const SceneObject* s = arrowFor[i].get()) out += glm::length(s->node().localPosition() - *back[i]);
  }
  if (out <= kTelescopeHomeTolerance || travel <= 0.f) return 0.f;
  // Distances are summed over the sections: four with 2 units of travel each, two of them fully
  // out, give 4 / 8 = 0.5.
  return Clamp01(out / travel);
}

// The needle is set from the measured pose rather than from panelRotation, so it cannot drift away
// from the turntable.
void CraneController::showSlew() {
  InfoPanelCrane* p = InfoPanelCraneScript.get();
  if (!p) return;
  p->rotZ = -slewDegrees();  // the needle turns with the superstructure, seen from above
  p->IndicatorCraneRot();
}

void CraneController::showBoom() {
  InfoPanelCrane* p = InfoPanelCraneScript.get();
  if (!p) return;
  const float f = boomFraction();
  p->arrowPos2 = Lerp(InfoPanelCrane::kBoomMinY, InfoPanelCrane::kBoomMaxY, f);
  p->meterArrowPos2 = countOf(f, 0.f, InfoPanelCrane::kBoomMaxCount);
  p->InMeter();
  p->IndicatorCranePos2();
}

void CraneController::showTelescope() {
  InfoPanelCrane* p = InfoPanelCraneScript.get();
  if (!p) return;
  const float f = telescopeFraction();
  p->arrowPos1 = Lerp(InfoPanelCrane::kTelescopeMinX, InfoPanelCrane::kTelescopeMaxX, f);
  p->meterArrowPos1 = countOf(f, 0.f, InfoPanelCrane::kTelescopeMaxCount);
  p->InMeter();
  p->IndicatorCranePos1();
}

// --- motion steps -------------------------------------------------------------------------

void CraneController::SoundPitchCraneON() {
  if (!carControllerCraneScript) return;
  SoundEmitter* s = carControllerCraneScript->audioSourceCar.get();
  if (!s) return;
  // Closes a share of the remaining gap on each call, so the approach slows as it nears the
  // target. From pitch 1.0 with a 0.02 s step the share is 0.016 and the pitch becomes about
  // 1.014. Several motions in one frame each add a pull.
  s->pitch = Lerp(s->pitch, kCranePitch, kCranePitchRate * dt());
}

void CraneController::slew(float sign) {
  // A refused step returns before the turn, the engine pull and the slew time, so none of them
  // advances.
  if (slewRefused(sign) || slewCaught(sign)) return;
  if (rotationCrane) {
    Node& n = rotationCrane->node();
    // Multiplying on the left turns the part about world up, not about its own axis. At 10 degrees
    // per second a 0.02 s step turns it 0.2 degrees.
    n.setRotation(AngleAxis(sign * speedRotationCrane * dt(), kUp) * n.rotation());
  }
  SoundPitchCraneON();
  // This adds signed seconds, not degrees: two seconds of positive slew and one of negative leave
  // 1.
  panelRotation += sign * dt();
  showSlew();
}

void CraneController::kabinsagcalistir() { slew(1.f); }
void CraneController::kabinsolcalistir() { slew(-1.f); }

void CraneController::boomStep(float sign) {
  // Raising is not checked against the load limit, so at the limit the boom can still be luffed up
  // unless a caught load holds it.
  if (sign < 0.f && limitRefuses("boom down")) return;
  // Luffing up draws the tip in toward the slew axis, down pushes it out.
  if (caughtRefuses(sign > 0.f ? "boom up" : "boom down", tipOutward() * (sign > 0.f ? -1.f : 1.f), boomDragPull)) return;
  // The clamp lands the last step on the limit: 69.9 plus a 0.2 degree step with a maximum of 70
  // gives 70. Only x changes, so the other two angles keep their start values.
  myRotationArrow0.x = Clamp(myRotationArrow0.x + sign * speedArrow0 * dt(), minValueArrow0, maxValueArrow0);
  if (arrow0) arrow0->node().setLocalRotation(Euler(myRotationArrow0));
}

void CraneController::Arron0UP() { boomStep(1.f); }
void CraneController::Arron0DOWN() { boomStep(-1.f); }

// boomStep() does not report a refusal, so the engine pitch is pulled and the panel redrawn even
// when the boom stayed where it was. slew() differs in that it returns before both.
void CraneController::boomWithPanel(bool up) {
  boomStep(up ? 1.f : -1.f);
  SoundPitchCraneON();
  showBoom();
}

void CraneController::kolsistemkaldir() { boomWithPanel(true); }
void CraneController::kolsistemindir() { boomWithPanel(false); }

void CraneController::ArrowFor() {
  const Vec3* fwd[4] = {&forArrow_0, &forArrow_1, &forArrow_2, &forArrow_3};
  const Vec3* back[4] = {&backArrow_0, &backArrow_1, &backArrow_2, &backArrow_3};
  // Only extending is held to the load limit, since it carries the load further out; retracting
  // has just the caught-load check below.
  if (arrowFor_Bool && limitRefuses("telescope out")) return;
  if (caughtRefuses(arrowFor_Bool ? "telescope out" : "telescope in", tipOutward() * (arrowFor_Bool ? 1.f : -1.f), boomDragPull)) return;
  // Each section gets the full step, so they all move at once and one with a shorter travel
  // arrives earlier. MoveTowards stops at the end position instead of passing it.
  const float step = speedArrowFor * dt();
  for (size_t i = 0; i < 4 && i < arrowFor.size(); ++i) {
    SceneObject* s = arrowFor[i].get();
    if (!s) continue;
    Node& n = s->node();
    n.setLocalPosition(MoveTowards(n.localPosition(), arrowFor_Bool ? *fwd[i] : *back[i], step));
  }
}

// After a change of direction the first call still moves, and is checked, the old way. With the
// latch at out, the first call for in extends one step more and the second begins to retract.
void CraneController::telescopeWithPanel(bool forward) {
  ArrowFor();  // still in the latched direction: the latch is written last
  SoundPitchCraneON();
  showTelescope();
  arrowFor_Bool = forward;
}

void CraneController::kolsistemuzat() { telescopeWithPanel(true); }
void CraneController::kolsistemkisalt() { telescopeWithPanel(false); }

// --- button pairs -------------------------------------------------------------------------

void CraneController::kolukaldir() { kolkaldir = true; }
// The button handlers only write flags; update() does the moving, so a motion goes on each frame
// until its release handler runs.
void CraneController::kolkaldirdur() { kolkaldir = false; }
// Opposite flags do not clear each other. With both held, the unramped path runs both steps in
// turn, while the ramped path lets the positive direction win.
void CraneController::koluindir() { kolindir = true; }
void CraneController::kolindirdur() { kolindir = false; }
void CraneController::kabinsagac() { kabinsag = true; }
void CraneController::kabinsagacdur() { kabinsag = false; }
void CraneController::kabinsolac() { kabinsol = true; }
void CraneController::kabinsolacdur() { kabinsol = false; }
void CraneController::koluzatac() { koluzat = true; }
void CraneController::koluzaltdur() { koluzat = false; }
void CraneController::kolkisaltac() { kolkisalt = true; }
void CraneController::kolkisaltdur() { kolkisalt = false; }
void CraneController::halatindirac() { halatindir = true; }
void CraneController::halatindiracdur() { halatindir = false; }
void CraneController::halatkaldirac() { halatkaldir = true; }
void CraneController::halatkaldiracdur() { halatkaldir = false; }
void CraneController::ayakgenisac() { ayakgenislet = true; }
void CraneController::ayakgenisacdur() { ayakgenislet = false; }
void CraneController::ayakdaraltkapat() { ayakdaralt = true; }
void CraneController::ayakdaraltkapatdur() { ayakdaralt = false; }
void CraneController::ayaklariactir() { ayaklarac = true; }
void CraneController::ayaklaractirdur() { ayaklarac = false; }
void CraneController::ayaklarikapattir() { ayaklarkapat = true; }
void CraneController::ayaklarkapattirdur() { ayaklarkapat = false; }

// --- frame ------------------------------------------------------------------------------

void CraneController::update() {
  measureLoadMoment();
  // A positive ramp time is also what keeps the division in rampedMotions() valid.
  const bool ramped = rampTime > 0.f;
  if (ramped) {
    rampedMotions();
  } else {
    // 1. Held buttons, never gated.
    if (ayakgenislet) ayaksistemgenislet();
    if (ayakdaralt) ayaksistemdaralt();
    if (ayaklarac) ayaksistemac();
    if (ayaklarkapat) ayaksistemkapat();
    if (koluzat) kolsistemuzat();
    if (kolkisalt) kolsistemkisalt();
    if (kolindir) kolsistemindir();
    if (kolkaldir) kolsistemkaldir();
    if (kabinsag) kabinsagcalistir();
    if (kabinsol) kabinsolcalistir();
    if (halatindir) halatsistemindir();
    if (halatkaldir) halatsistemkaldir();
  }
  // The buttons move the boom whatever the hook does: a stowed hook rides along on it.
  keepStowedHookOnBoom();
  armPads();
  // 2. Hook and cable upkeep.
  CheckIsKin();
  ArrowCableLine();
  HookCableLine1();
  HookCableLine2();
  HookCableLine3();
  HookCableLine4();
  // 3. Rope-limit guard.
  stopHook = limitHook >= 0.f;
  // 4. Keys; with ramps their motions ran with the buttons' above.
  keys(!ramped);
  showLoadMoment();
}

// Gives each axis a demand of -1, 0 or 1, eases its level toward that, then runs the ordinary
// motion step scaled by the level. Keys count for an axis only while neither of its buttons is
// held.
void CraneController::rampedMotions() {
  const KeyController* k = keyControllerScript.get();
  const Input* in = engine().input;
  auto held = [in](KeyCode c) { return in && c != KeyCode::None && in->getKey(c); };
  const bool keysOn = k && onOffCrane_Bool && startArrow_Bool;
  auto key = [&](KeyCode c) { return keysOn && held(c); };
  auto chord = [&](KeyCode a, KeyCode ab) { return keysOn && held(a) && held(ab); };
  auto dir = [](bool plus, bool minus) { return plus ? 1.f : minus ? -1.f : 0.f; };

  float demand[kAxisCount] = {};
  bool buttons[kAxisCount] = {};
  demand[kLegsAxis] = dir(ayaklarac, ayaklarkapat);
  demand[kJacksAxis] = dir(ayakgenislet, ayakdaralt);
  // Leg and jack keys are not read here: keys() steps single corners at full speed, with or
  // without ramps.
  buttons[kLegsAxis] = buttons[kJacksAxis] = true;  // never gated
  buttons[kSlewAxis] = kabinsag || kabinsol;
  buttons[kBoomAxis] = kolkaldir || kolindir;
  buttons[kTelescopeAxis] = koluzat || kolkisalt;
  buttons[kWinchAxis] = halatindir || halatkaldir;
  demand[kSlewAxis] = dir(kabinsag, kabinsol);
  demand[kBoomAxis] = dir(kolkaldir, kolindir);
  demand[kTelescopeAxis] = dir(koluzat, kolkisalt);
  // update() refreshes stopHook after this method, so the value used here is the one left by the
  // previous frame. Positive winch demand means longer rope.
  demand[kWinchAxis] = dir(halatindir, halatkaldir && stopHook);
  if (k) {
    // The left key takes the negative slew, as without ramps.
    if (!buttons[kSlewAxis]) demand[kSlewAxis] = dir(key(k->rotationCraneRight) && !key(k->rotationCraneLeft), key(k->rotationCraneLeft));
    if (!buttons[kBoomAxis]) demand[kBoomAxis] = dir(key(k->arrowUp), key(k->arrowDown));
    if (!buttons[kTelescopeAxis]) demand[kTelescopeAxis] = dir(chord(k->arrowForward_A, k->arrow_AB), chord(k->arrowBack_B, k->arrow_AB));
    // The hookUp_A chord gives the positive demand, which runs halatsistemindir() and lengthens
    // the rope, just as in keys().
    if (!buttons[kWinchAxis]) demand[kWinchAxis] = dir(chord(k->hookUp_A, k->hook_AB), chord(k->hookDown_B, k->hook_AB) && stopHook);
  }
  // Level change per frame: with a ramp of 0.5 s and a 0.02 s frame it is 0.04, so rest to full
  // speed takes 25 frames and full reverse to full forward twice that.
  const float rate = time().deltaTime / rampTime;
  for (int a = 0; a < kAxisCount; ++a) {
    // Keys let go of the crane at once when work mode ends or the hook is stowed; a button's
    // motion eases out whatever the mode.
    if (buttons[a]) byButton_[a] = true;
    else if (demand[a] != 0.f) byButton_[a] = false;
    // The comparison relies on the enum order: the four axes that keys can drive must stay ahead
    // of kLegsAxis.
    if (!byButton_[a] && !keysOn && a < kLegsAxis) level_[a] = 0.f;
    else level_[a] = MoveTowards(level_[a], demand[a], rate);
    if (level_[a] == 0.f) continue;
    // Direction follows the level, not the demand, so a reversed motion first slows down the old
    // way. From 0.5 toward -1 at 0.04 a frame, it changes direction on the 13th frame, at -0.02.
    const bool plus = level_[a] > 0.f;
    stepScale_ = std::abs(level_[a]);
    switch (a) {
      case kLegsAxis: plus ? ayaksistemac() : ayaksistemkapat(); break;
      case kJacksAxis: plus ? ayaksistemgenislet() : ayaksistemdaralt(); break;
      case kTelescopeAxis: plus ? kolsistemuzat() : kolsistemkisalt(); break;
      case kBoomAxis: plus ? kolsistemkaldir() : kolsistemindir(); break;
      case kSlewAxis: plus ? kabinsagcalistir() : kabinsolcalistir(); break;
      default:
        // A winch let go on its way up stops at the rope guard, like the key.
        if (plus) halatsistemindir();
        else if (stopHook) halatsistemkaldir();
        else level_[a] = 0.f;
    }
    // Without this reset, the corner steps that keys() runs later in the frame would be scaled by
    // the last axis's level.
    stepScale_ = 1.f;
  }
}

// With ramps, motions is false and the held slew, boom, telescope and winch keys are skipped, as
// they would otherwise move the crane twice a frame. The hook toggle and the outrigger corners are
// handled either way.
void CraneController::keys(bool motions) {
  const KeyController* k = keyControllerScript.get();
  const Input* in = engine().input;
  if (!k || !in) return;
  // An unbound key counts as not held, so a chord with an unbound part cannot fire.
  auto held = [in](KeyCode c) { return c != KeyCode::None && in->getKey(c); };
  auto pressed = [in](KeyCode c) { return c != KeyCode::None && in->getKeyDown(c); };
  const bool W = onOffCrane_Bool;
  const bool R = startArrow_Bool;
  if (motions) {
    // A positive slew turns clockwise seen from above, toward the operator's right: the left
    // key takes the negative one.
    if (held(k->rotationCraneLeft) && W && R) kabinsolcalistir();
    else if (held(k->rotationCraneRight) && W && R) kabinsagcalistir();

    if (held(k->arrowUp) && W && R) kolsistemkaldir();
    else if (held(k->arrowDown) && W && R) kolsistemindir();

    if (held(k->arrowForward_A) && held(k->arrow_AB) && W && R) kolsistemuzat();
    else if (held(k->arrowBack_B) && held(k->arrow_AB) && W && R) kolsistemkisalt();

    if (held(k->hookUp_A) && held(k->hook_AB) && W && R) halatsistemindir();
    else if (held(k->hookDown_B) && held(k->hook_AB) && W && stopHook && R) halatsistemkaldir();
  }

  // Without a panel this stays false, so the key can release the hook but not stow it.
  const bool home = InfoPanelCraneScript && InfoPanelCraneScript->OnOffHoohIndicator_Bool;
  // Reacts to the press, not the hold, and joins the two cases with else: the first branch clears
  // onHook_Bool, so a separate second test could stow the hook again on the same press.
  if (pressed(k->onOffHook) && onHook_Bool && W) {
    // OnOffHook() chooses release or stow by the stowed flag, so onHook_Bool may change only after
    // the call.
    OnOffHook();
    if (dopCable) dopCable->setActive(false);
    startArrow_Bool = true;
    onHook_Bool = false;
  } else if (pressed(k->onOffHook) && !onHook_Bool && W && home) {
    OnOffHook();
    if (dopCable) dopCable->setActive(true);
    startArrow_Bool = false;
    onHook_Bool = true;
  }

  struct Chord {
    KeyCode a, b, ab;
  };
  // The index picks both the keys here and the corner in rack(i), so the rows must keep the same
  // corner order.
  const Chord racks[4] = {{k->supportsFL_A, k->supportsFL_B, k->supportsFL_AB},
                          {k->supportsFR_A, k->supportsFR_B, k->supportsFR_AB},
                          {k->supportsBL_A, k->supportsBL_B, k->supportsBL_AB},
                          {k->supportsBR_A, k->supportsBR_B, k->supportsBR_AB}};
  for (int i = 0; i < 4; ++i) {
    const Chord& c = racks[i];
    // Outriggers need work mode but not a released hook, so they can be set while the hook is
    // stowed. If both direction keys are held, the first wins.
    if (held(c.ab) && held(c.a) && W) {
      *rack(i).flag = true;  // racks: flag before the step
      rackStep(i);
      // The pull is made per corner, so holding the keys of all four racks pulls the pitch four
      // times in a frame.
      SoundPitchCraneON();
    } else if (held(c.ab) && held(c.b) && W) {
      *rack(i).flag = false;
      rackStep(i);
      SoundPitchCraneON();
    }
  }
  const Chord supports[4] = {{k->supportsLiftFL_A, k->supportsLiftFL_B, k->supportsLiftFL_AB},
                             {k->supportsLiftFR_A, k->supportsLiftFR_B, k->supportsLiftFR_AB},
                             {k->supportsLiftBL_A, k->supportsLiftBL_B, k->supportsLiftBL_AB},
                             {k->supportsLiftBR_A, k->supportsLiftBR_B, k->supportsLiftBR_AB}};
  for (int i = 0; i < 4; ++i) {
    const Chord& c = supports[i];
    if (held(c.ab) && held(c.a) && W) {
      // The step goes by the flag left from before, so after a change of direction the first frame
      // still moves the support the old way and the next one follows the key.
      supportStep(i);  // supports: flag after the step
      SoundPitchCraneON();
      *support(i).flag = true;
    } else if (held(c.ab) && held(c.b) && W) {
      supportStep(i);
      SoundPitchCraneON();
      *support(i).flag = false;
    }
  }
}

// Turns the two cylinder halves to face each other, so they stay in line as the boom moves. Each
// keeps its own up direction as the reference for roll, and if either is empty neither is turned.
void CraneController::lateUpdate() {
  SceneObject* a = pisA.get();
  SceneObject* b = pisB.get();
  if (!a || !b) return;
  a->node().lookAt(b->node().position(), a->node().up());
  b->node().lookAt(a->node().position(), b->node().up());
}

}  // namespace og
