#pragma once
// A cab's two doors and two windows: each key swings its part open by its angle about the
// part's own vertical axis, the next press back, smoothly, with a door sound.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace og {

class SoundEmitter;

class Cabin : public Component {
 public:
  Ref<SceneObject> Door_Left;
  KeyCode keyLeftDoor = KeyCode::None;
  float angelFB_LeftDoor = 0.f;       ///< opening angle, degrees
 private:
  float smooth = 0.3f;                // swing smoothing shared by all four parts
  Quat tRotationLeft_Door = identityQuat();
  bool a = true;                      // next press opens the left door
 public:
  Ref<SceneObject> Door_Right;
  KeyCode keyRightDoor = KeyCode::None;
  float angelFB_RightDoor = 0.f;
 private:
  Quat tRotationRight_Door = identityQuat();
  bool b = true;
 public:
  Ref<SceneObject> Window_Left;
  KeyCode keyLeftWindow = KeyCode::None;
  float angelFB_LeftWindow = 0.f;
 private:
  Quat tRotationLeft_Window = identityQuat();
  bool c = true;
 public:
  Ref<SceneObject> Window_Right;
  KeyCode keyRightWindow = KeyCode::None;
  float angelFB_RightWindow = 0.f;
 private:
  Quat tRotationRight_Window = identityQuat();
  bool d = true;
  Ref<SoundEmitter> sound_Door;       // the emitter on this object, found at start
 public:
  std::string doorS;                  ///< door clip

  void start() override;
  void update() override;

  /// Target rotation of part 0..3 (left door, right door, left window, right window).
  Quat target(int part) const;

 private:
  void toggle(KeyCode key, float angle, Quat& target, bool& flag);
};

}  // namespace og
