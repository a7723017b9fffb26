/*
 * Moves the legs, slides and rotary joints by small steps scaled with the frame time, then hands
 * the piston pairs to pistonPair in lateUpdate. A step has two sources: held flags, set and
 * cleared by the button methods and read in buttons, and key pairs read in keys. Both end in the
 * same step methods, so they share speeds, end positions and limits. start has to come before the
 * first step, because it copies the joints' placed angles into the stored ones and looks up the
 * sound emitter.
 */
#include "vehicles/common/rear_arron.h"

#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "vehicles/common/attachment_steps.h"

namespace og {

namespace {
constexpr float kMovingPitch = 1.14f;

// Does nothing when the reference is empty, so a machine may leave the part out. The last argument
// is this frame's distance: a speed of 0.5 at a frame time of 0.02 s gives 0.01 units.
void slide(const Ref<SceneObject>& o, Vec3 target, float speed, float dt) {
  if (SceneObject* s = o.get()) slideStep(s->node(), target, speed * dt);
}

// Takes the angles by reference, so the step is given the component's stored member and not a
// copy. The change is signed, and the same lo and hi go along for both directions.
void joint(const Ref<SceneObject>& o, Vec3& angles, int32_t axis, float change, float lo, float hi) {
  if (SceneObject* s = o.get()) rotaryJointStep(s->node(), angles, axis, change, lo, hi);
}
}  // namespace

float RearArron::dt() const { return time().deltaTime; }

// The stored angles begin as zero, so the pose of each assigned joint is copied here; otherwise
// jointAngles would report zero for a joint placed at an angle. The emitter lookup replaces
// whatever the audioF field held before.
void RearArron::start() {
  audioF = object().getComponent<SoundEmitter>();
  if (Arrow1) myRotation_Arrow1 = Arrow1->node().localEulerAngles();
  if (Arrow2) myRotation_Arrow2 = Arrow2->node().localEulerAngles();
  if (Arrow3) myRotation_Arrow3 = Arrow3->node().localEulerAngles();
  if (Arrow4) myRotation_Arrow4 = Arrow4->node().localEulerAngles();
}

// A number outside 1 to 4 gives a zero vector, which looks the same as a joint standing at zero.
Vec3 RearArron::jointAngles(int j) const {
  switch (j) {
    case 1: return myRotation_Arrow1;
    case 2: return myRotation_Arrow2;
    case 3: return myRotation_Arrow3;
    case 4: return myRotation_Arrow4;
    default: return Vec3(0.f);
  }
}

void RearArron::RearliftupL() { slide(targetA_L, forwardPos_L, speed, dt()); }
void RearArron::RearliftdowenL() { slide(targetA_L, rearPos_L, speed, dt()); }
void RearArron::RearliftupR() { slide(targetB_R, forwardPos_R, speed, dt()); }
void RearArron::RearliftdowenR() { slide(targetB_R, rearPos_R, speed, dt()); }
void RearArron::Arrow0up() { slide(arrow0, forwardPos_Arrow, speedRear_Arron, dt()); }
void RearArron::Arrow0dowen() { slide(arrow0, rearPos_Arrow, speedRear_Arron, dt()); }
void RearArron::Arrow5up() { slide(arrow5, forwardPos_Arrow5, speedRear_Arron5, dt()); }
void RearArron::Arrow5dowen() { slide(arrow5, rearPos_Arrow5, speedRear_Arron5, dt()); }

// Up and down differ only in the sign of the change: at 30 degrees per second and a 0.02 s frame
// this passes +0.6 and Arrow1dowen passes -0.6. The cast turns the axis choice into 0, 1 or 2.
void RearArron::Arrow1up() {
  joint(Arrow1, myRotation_Arrow1, static_cast<int32_t>(myRotAxis_Arrow1), 1.f * speedRear_Arrow1 * dt(),
        minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow1dowen() {
  joint(Arrow1, myRotation_Arrow1, static_cast<int32_t>(myRotAxis_Arrow1), -1.f * speedRear_Arrow1 * dt(),
        minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow2up() {
  joint(Arrow2, myRotation_Arrow2, static_cast<int32_t>(myRotAxis_Arrow2), 1.f * speedRear_Arrow2 * dt(),
        minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow2dowen() {
  joint(Arrow2, myRotation_Arrow2, static_cast<int32_t>(myRotAxis_Arrow2), -1.f * speedRear_Arrow2 * dt(),
        minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow3up() {
  joint(Arrow3, myRotation_Arrow3, static_cast<int32_t>(myRotAxis_Arrow3), 1.f * speedRear_Arrow3 * dt(),
        minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow3dowen() {
  joint(Arrow3, myRotation_Arrow3, static_cast<int32_t>(myRotAxis_Arrow3), -1.f * speedRear_Arrow3 * dt(),
        minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow4up() {
  joint(Arrow4, myRotation_Arrow4, static_cast<int32_t>(myRotAxis_Arrow4), 1.f * speedRear_Arrow4 * dt(),
        minValue_Arrow4, maxValue_Arrow4);
}
void RearArron::Arrow4dowen() {
  joint(Arrow4, myRotation_Arrow4, static_cast<int32_t>(myRotAxis_Arrow4), -1.f * speedRear_Arrow4 * dt(),
        minValue_Arrow4, maxValue_Arrow4);
}

// The raise flags of both legs change together here, while the keys can still drive each leg
// alone.
void RearArron::arkakaldirbuton() { sagkaldir = solkaldir = true; }
void RearArron::arkakaldirbutondur() { sagkaldir = solkaldir = false; }
void RearArron::arkaindirbuton() { solindir = sagindir = true; }
void RearArron::arkaindirdurbuton() { solindir = sagindir = false; }
void RearArron::kepcebirac() { kepceac = true; }
void RearArron::kepcebiracdur() { kepceac = false; }
void RearArron::kepcekapats() { kepcekapat = true; }
void RearArron::kepcekapatdur() { kepcekapat = false; }
// kepcesag leads to Arrow0dowen and kepcesol to Arrow0up, so these two flags slide the arm towards
// rearPos_Arrow and forwardPos_Arrow.
void RearArron::arkakepcesabitsag() { kepcesag = true; }
void RearArron::arkakepcesabitsagdur() { kepcesag = false; }
void RearArron::arkakepcesabirsol() { kepcesol = true; }
void RearArron::arkakepcesabirsoldur() { kepcesol = false; }
void RearArron::bombirileriac() { bombirileri = true; }
void RearArron::bombirileriacdur() { bombirileri = false; }
void RearArron::bombirgeriac() { bombirgeri = true; }
void RearArron::bombirgeriacdur() { bombirgeri = false; }
void RearArron::bomikiileriac() { bomikiileri = true; }
void RearArron::bomikiileriacdur() { bomikiileri = false; }
void RearArron::bomikigeriac() { bomikigeri = true; }
void RearArron::bomikigeriacdur() { bomikigeri = false; }
// bombac and bombkapat drive the same Arrow2 steps as bombirileri and bombirgeri. Because the
// flags are separate, releasing one button does not end the hold of the other.
void RearArron::bomkokac() { bombac = true; }
void RearArron::bombacdur() { bombac = false; }
void RearArron::bomkokkapat() { bombkapat = true; }
void RearArron::bombkokkapatdur() { bombkapat = false; }
void RearArron::arkabomacs() { arkakovaac = true; }
void RearArron::arkabomacdur() { arkakovaac = false; }
void RearArron::arkabomkapat() { arkakovakapat = true; }
void RearArron::arkabomkapatdur() { arkakovakapat = false; }

// Without an emitter this does nothing, so motion does not depend on sound.
void RearArron::setPitch(float pitch) {
  if (SoundEmitter* a = audioF.get()) a->pitch = pitch;
}

void RearArron::update() {
  buttons();
  keys();
}

// The flags are tested one by one with no else, so several parts can move in one frame. A held
// flag gives one step per update until its release method clears it, and the sound is not touched.
void RearArron::buttons() {
  if (solindir) RearliftdowenL();
  if (solkaldir) RearliftupL();
  if (sagindir) RearliftdowenR();
  if (sagkaldir) RearliftupR();
  if (kepceac) Arrow1up();
  if (kepcekapat) Arrow1dowen();
  if (kepcesol) Arrow0up();
  if (kepcesag) Arrow0dowen();
  if (bombirileri) Arrow2up();
  if (bombirgeri) Arrow2dowen();
  if (bomikiileri) Arrow3up();
  if (bomikigeri) Arrow3dowen();
  if (bombac) Arrow2up();
  if (bombkapat) Arrow2dowen();
  if (arkakovaac) Arrow4up();
  if (arkakovakapat) Arrow4dowen();
}

void RearArron::keys() {
  const Input* in = engine().input;
  // Without input the keys do nothing, but the held flags have already been served by buttons.
  if (!in) return;
  struct Block {
    KeyCode modifier, direction;
    void (RearArron::*step)();
  };
  // A row needs its modifier and direction key held together, and one modifier serves both
  // directions of a part. Row order matters, since only the first row can start the clip.
  const Block blocks[] = {
      {KeyAB_L, KeyFOR_L, &RearArron::RearliftupL},       {KeyAB_L, KeyBAK_L, &RearArron::RearliftdowenL},
      {KeyAB_R, KeyFOR_R, &RearArron::RearliftupR},       {KeyAB_R, KeyBAK_R, &RearArron::RearliftdowenR},
      {KeyAB_Arrow, KeyFOR_Arrow, &RearArron::Arrow0up},  {KeyAB_Arrow, KeyBAK_Arrow, &RearArron::Arrow0dowen},
      {KeyAB_Arrow1, KeyFOR_Arrow1, &RearArron::Arrow1up}, {KeyAB_Arrow1, KeyBAK_Arrow1, &RearArron::Arrow1dowen},
      {KeyAB_Arrow2, KeyFOR_Arrow2, &RearArron::Arrow2up}, {KeyAB_Arrow2, KeyBAK_Arrow2, &RearArron::Arrow2dowen},
      {KeyAB_Arrow3, KeyFOR_Arrow3, &RearArron::Arrow3up}, {KeyAB_Arrow3, KeyBAK_Arrow3, &RearArron::Arrow3dowen},
      {KeyAB_Arrow4, KeyFOR_Arrow4, &RearArron::Arrow4up}, {KeyAB_Arrow4, KeyBAK_Arrow4, &RearArron::Arrow4dowen},
      {KeyAB_Arrow5, KeyFOR_Arrow5, &RearArron::Arrow5up}, {KeyAB_Arrow5, KeyBAK_Arrow5, &RearArron::Arrow5dowen},
  };
  bool first = true;
  for (const Block& b : blocks) {
    if (in->getKey(b.modifier) && in->getKey(b.direction)) {
      (this->*b.step)();
      // Every active row raises the pitch, even one that does not start the clip.
      setPitch(kMovingPitch);
      // Only the first block sounds; starting the clip again while it plays would stutter.
      if (first)
        if (SoundEmitter* a = audioF.get(); a && !a->isPlaying()) a->play();
    } else if (in->getKeyUp(b.direction)) {
      // Happens only in the frame the direction key goes up. Letting go of the modifier alone
      // stops the motion but leaves the pitch as it was.
      setPitch(1.f);
    }
    // Cleared after the first row whether or not its keys were held, so the flag marks a place in
    // the table and not the first motion found.
    first = false;
  }
}

// The pairs are passed on every frame, whatever moved the arm, and an unassigned reference arrives
// as a null pointer.
void RearArron::lateUpdate() {
  pistonPair(Piston1F.get(), Piston2F.get());
  pistonPair(Piston1G.get(), Piston2G.get());
  pistonPair(Piston1B.get(), Piston2B.get());
  pistonPair(Piston1C.get(), Piston2C.get());
  pistonPair(Piston1D.get(), Piston2D.get());
  pistonPair(Det1D.get(), Det2D.get());
  pistonPair(Det1C.get(), Det2C.get());
}

}  // namespace og
