/*
 * Keeps a target rotation for each of four parts and eases the parts toward it. A key press
 * changes only the target and its flag; update then moves each node part of the way every frame.
 * start must run first, because the targets begin as the parts' resting rotations.
 */
#include "vehicles/common/cabin.h"

#include "platform/core/engine.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/node.h"

namespace og {

namespace {
constexpr float kDoorVolume = 0.7f;

Quat localRotationOf(const Ref<SceneObject>& o) { return o ? o->node().localRotation() : identityQuat(); }
}  // namespace

void Cabin::start() {
  tRotationLeft_Door = localRotationOf(Door_Left);
  tRotationRight_Door = localRotationOf(Door_Right);
  tRotationLeft_Window = localRotationOf(Window_Left);
  tRotationRight_Window = localRotationOf(Window_Right);
  sound_Door = object().getComponent<SoundEmitter>();
}

Quat Cabin::target(int part) const {
  switch (part) {
    case 0: return tRotationLeft_Door;
    case 1: return tRotationRight_Door;
    case 2: return tRotationLeft_Window;
    default: return tRotationRight_Window;
  }
}

// With angle 70 the first press turns the target by 70 and the second by -70, back to rest.
// Because the target is turned and not the current pose, a press in mid-swing adds no error.
void Cabin::toggle(KeyCode key, float angle, Quat& t, bool& flag) {
  const Input* in = engine().input;
  if (!in || key == KeyCode::None || !in->getKeyDown(key)) return;
  // On the right: the part turns about its own vertical axis.
  t = t * AngleAxis(flag ? angle : -angle, kUp);
  flag = !flag;
  if (SoundEmitter* s = sound_Door.get()) s->playOneShot(doorS, kDoorVolume);
}

void Cabin::update() {
  toggle(keyLeftDoor, angelFB_LeftDoor, tRotationLeft_Door, a);
  toggle(keyRightDoor, angelFB_RightDoor, tRotationRight_Door, b);
  toggle(keyLeftWindow, angelFB_LeftWindow, tRotationLeft_Window, c);
  toggle(keyRightWindow, angelFB_RightWindow, tRotationRight_Window, d);
  // At smooth 0.3 and a 0.02 s frame, f is 0.06 of the remaining gap; the clamp stops a long frame
  // from overshooting.
  const float f = Clamp01(smooth * 10.f * time().deltaTime);
  auto swing = [f](const Ref<SceneObject>& part, Quat t) {
    if (SceneObject* o = part.get()) o->node().setLocalRotation(Lerp(o->node().localRotation(), t, f));
  };
  swing(Door_Right, tRotationRight_Door);
  swing(Door_Left, tRotationLeft_Door);
  swing(Window_Right, tRotationRight_Window);
  swing(Window_Left, tRotationLeft_Window);
}

}  // namespace og
