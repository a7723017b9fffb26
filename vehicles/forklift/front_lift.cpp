#include "vehicles/forklift/front_lift.h"

#include "platform/audio/sound_emitter.h"
#include "platform/core/engine.h"
#include "vehicles/common/attachment_steps.h"
#include "vehicles/common/rear_arron.h"

namespace og {

namespace {
constexpr float kMovingPitch = 1.14f;
}

void FrontLift::slide(SceneObject* target, Vec3 to) {
  if (target) slideStep(target->node(), to, speed * time().deltaTime);
}

void FrontLift::pitch(float p) {
  RearArron* owner = soundG.get();
  if (SoundEmitter* s = owner ? owner->audioF.get() : nullptr) s->pitch = p;
}

void FrontLift::FrontliftupL() { slide(targetA_L.get(), forwardPos_L); }
void FrontLift::FrontliftdowenL() { slide(targetA_L.get(), rearPos_L); }
void FrontLift::FrontliftupR() { slide(targetB_R.get(), forwardPos_R); }
void FrontLift::FrontliftdowenR() { slide(targetB_R.get(), rearPos_R); }

void FrontLift::kaldirbutondur() {
  raising_ = false;
  pitch(1.f);
}

void FrontLift::indirbutondur() {
  lowering_ = false;
  pitch(1.f);
}

void FrontLift::update() {
  // A held button and held keys of the same direction each take their step, as on the lift car.
  if (raising_) {
    FrontliftupL();
    FrontliftupR();
    pitch(kMovingPitch);
  }
  if (lowering_) {
    FrontliftdowenL();
    FrontliftdowenR();
    pitch(kMovingPitch);
  }
  const Input* in = engine().input;
  if (!in) return;
  struct Block {
    KeyCode modifier, direction;
    void (FrontLift::*op)();
  };
  // Every block runs every frame: both direction keys of a side held give a step up and then
  // one down, and each side acts on its own.
  const Block blocks[] = {{KeyAB_L, KeyFOR_L, &FrontLift::FrontliftupL},
                          {KeyAB_L, KeyBAK_L, &FrontLift::FrontliftdowenL},
                          {KeyAB_R, KeyFOR_R, &FrontLift::FrontliftupR},
                          {KeyAB_R, KeyBAK_R, &FrontLift::FrontliftdowenR}};
  for (const Block& b : blocks) {
    if (in->getKey(b.modifier) && in->getKey(b.direction)) {
      (this->*b.op)();
      pitch(kMovingPitch);
    } else if (in->getKeyUp(b.direction)) {
      pitch(1.f);
    }
  }
}

}  // namespace og
